/*
 * Builds a horizontal paged shelf and places tools and their shadows on it. The pages lie side by
 * side in one container, so a tool's place is its page's offset plus its place on the page. A tag
 * links a tool to its shadow, and a weak list for each page finds tools by the order they were
 * placed.
 */
#include "game/ui/bench_layer.h"

#include "game/core/game_log.h"

#include <algorithm>

namespace {

// The shelf draws its container without cutting it to its rectangle: the view clips to a
// rectangle this far beyond each edge, and the container sits that far in, so offsets and
// touches work as on any scroll layer.
constexpr float kUnclippedMargin = 100000;

} // namespace

std::shared_ptr<BenchLayer> BenchLayer::create(float width, float height, int pages) {
    auto bench = std::make_shared<BenchLayer>();
    bench->setContentSize({width, height});
    bench->paginated = true;
    bench->direction = SCROLL_DIRECTION_HORIZONTAL;
    bench->pages = std::max(1, pages);
    // Direction and page count are set before this call; the view and container are adjusted only
    // after it.
    bench->setupScroll();
    bench->scrollView->setContentSize(
        {width + 2 * kUnclippedMargin, height + 2 * kUnclippedMargin});
    // The two shifts cancel out, -100000 + 100000 = 0, so the container's origin still falls on
    // the shelf's own corner.
    bench->scrollView->setPosition(-kUnclippedMargin, -kUnclippedMargin);
    bench->container->setPosition(kUnclippedMargin, kUnclippedMargin);
    bench->pageTools_.resize(size_t(bench->pages));
    return bench;
}

BenchLayer::BenchLayer() = default;

void BenchLayer::addTool(const std::shared_ptr<ToolLayer>& tool, int tag, int page, float x,
                         float y, int z, const SpriteSource& shadow, std::optional<float> shadowX,
                         std::optional<float> shadowY) {
    if (!tool || page < 1 || page > pages) {
        gameLog("bench: no tool placed (tag %d) on page %d of %d", tag, page, pages);
        return;
    }
    // On a shelf 800 wide, a 100 x 60 tool at (20, 10) of page 2 gets its centre at (870, 40).
    const float pageX = float(page - 1) * getContentSize().width;
    const eng::Size size = tool->getContentSize();
    tool->setPosition(pageX + x + size.width / 2, y + size.height / 2);
    tool->setTouchPriority(1);
    container->addChild(tool, z, tag);
    container->addToTouchResponders(tool);
    if (const eng::SpritePtr s = shadow.make()) {
        s->setAnchorPoint({0, 0});
        s->setPosition(pageX + shadowX.value_or(x), shadowY.value_or(y));
        container->addChild(s, z - 1, BENCH_SHADOW_TAG_BASE + tag);
    }
    // shared_from_this needs the shelf to be owned by a shared_ptr, as it is when made by create.
    tool->benchParent = std::static_pointer_cast<BenchLayer>(shared_from_this());
    pageTools_[size_t(page - 1)].push_back(tool);
}

std::shared_ptr<ToolLayer> BenchLayer::getTool(int tag) const {
    return std::dynamic_pointer_cast<ToolLayer>(container->childByTag(tag));
}

std::shared_ptr<ToolLayer> BenchLayer::getTool(int page, int index) const {
    if (page < 1 || page > int(pageTools_.size()))
        return nullptr;
    const auto& tools = pageTools_[size_t(page - 1)];
    // A tool that no longer exists gives null but keeps its slot, so the indexes of the tools
    // after it do not shift.
    return index >= 1 && index <= int(tools.size()) ? tools[size_t(index - 1)].lock() : nullptr;
}

void BenchLayer::toggleToolShadow(int tag, bool visible) {
    if (eng::Node* shadow = container->getChildByTag(BENCH_SHADOW_TAG_BASE + tag))
        shadow->setVisible(visible);
}
