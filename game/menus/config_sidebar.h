#pragma once
// A vertical list that scrolls freely: items of any height stack upwards from the bottom of
// the container, and a tap on an item brings it fully into view and calls its handler.
#include "game/ui/scroll_layer.h"

#include <functional>

// The selection mark's tag on an item.
inline constexpr int SIDEBAR_SELECTION_MARK_TAG = 10087;

class Sidebar : public ScrollLayer {
public:
    using ItemHandler = std::function<void(Layer& item, eng::Vec2 point)>;
    using Attributes = std::function<void(Layer& item)>;

    Sidebar(float width, float height, float offsetX, float spacing, bool keepScale, bool silent);

    int totalItems = 0;
    float totalItemHeight = 0;
    std::weak_ptr<Layer> lastItemSelected;

    // Adds the layer as the new top item.
    void addSubLayer(const LayerPtr& item, int tag, ItemHandler handler,
                     const Attributes& attributes = {}, bool mark = false);
    // Makes a sprite layer of the image and adds it as the new top item.
    void addItem(const std::string& image, int tag, ItemHandler handler,
                 const Attributes& attributes = {}, bool mark = false);
    void clear();
    // Shows the bottom of the list at once, then after `delay` scrolls to its top.
    void scanThroughAnimate(float delay, float duration);

private:
    void onItemTapped(Layer& item, eng::Vec2 point, const ItemHandler& handler);
    void bringIntoView(const Layer& item);

    const float width_, height_, offsetX_, spacing_;
    const bool keepScale_, silent_;
};

namespace config_sidebar {
std::shared_ptr<Sidebar> createSidebar(float width, float height, float offsetX, float spacing,
                                       bool keepScale, bool silent);
} // namespace config_sidebar
