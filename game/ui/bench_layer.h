#pragma once
// The kit's general tool shelf: a horizontal paged scroll layer whose pages hold tools, each
// with an optional shadow that hides while the tool is held. Held tools and shadows may show
// beyond the shelf's own rectangle.
#include "game/ui/scroll_layer.h"
#include "game/ui/sprite_layer.h"
#include "game/ui/tool_layer.h"

#include <memory>
#include <optional>
#include <vector>

// A tool placed with tag t has its shadow in the container under this tag plus t.
inline constexpr int BENCH_SHADOW_TAG_BASE = 246800000;

class BenchLayer : public ScrollLayer, public ToolShelf {
public:
    // A shelf of width x height with that many pages, ready to scroll.
    static std::shared_ptr<BenchLayer> create(float width, float height, int pages);
    BenchLayer();

    // Places the tool with its lower-left corner at (x, y) of the page, at touch priority 1,
    // as a container child and responder; the shadow (an image name or a sprite, if given) goes
    // with its lower-left corner at (shadowX, shadowY) of the page, which default to x and y,
    // one z-order below.
    void addTool(const std::shared_ptr<ToolLayer>& tool, int tag, int page, float x, float y, int z,
                 const SpriteSource& shadow = {}, std::optional<float> shadowX = {},
                 std::optional<float> shadowY = {});
    // The container child with that tag.
    std::shared_ptr<ToolLayer> getTool(int tag) const;
    // The index-th tool placed on the page (both from 1).
    std::shared_ptr<ToolLayer> getTool(int page, int index) const;
    void toggleToolShadow(int tag, bool visible) override;

private:
    std::vector<std::vector<std::weak_ptr<ToolLayer>>> pageTools_;
};

using BenchLayerPtr = std::shared_ptr<BenchLayer>;
