/*
 * Implements a vertical list of tappable items scrolling inside a window of fixed height.
 * createSidebar() sizes the list and sets up its scrolling before handing it out; addSubLayer()
 * then stacks each item above the earlier ones and gives it handlers that tell a tap from a drag.
 * A tap goes to onItemTapped(), which marks the item as selected, scrolls it into view and calls
 * the item's own handler. Offsets count from the bottom: 0 shows the container's lower end, and
 * height_ minus the total height shows its top.
 */
#include "game/menus/config_sidebar.h"

#include "engine/action.h"
#include "engine/director.h"
#include "game/core/device_profile.h"
#include "game/ui/sprite_layer.h"

#include <cmath>

namespace {
constexpr const char* TAP_SOUND = "sfx/common/right side icon click.mp3";
constexpr const char* SELECTION_MARK = "characters/4.png";
constexpr float ANIMATED_SCROLL = 0.1f;

// What an item remembers of the touch on it, to tell a tap from a drag.
struct ItemTouch {
    // The sum of the vertical steps whatever their direction: 15 up and 15 back down count as 30,
    // not 0, so a drag that returns to its start is still a drag.
    float _totalMoveY = 0;
    eng::Vec2 _lastTouch;
};
} // namespace

Sidebar::Sidebar(float width, float height, float offsetX, float spacing, bool keepScale,
                 bool silent)
    : width_(width), height_(height), offsetX_(offsetX), spacing_(spacing), keepScale_(keepScale),
      silent_(silent) {
    paginated = false;
    direction = SCROLL_DIRECTION_VERTICAL;
}

void Sidebar::addSubLayer(const LayerPtr& item, int tag, ItemHandler handler,
                          const Attributes& attributes, bool mark) {
    const eng::Size size = item->getContentSize();
    if (mark) {
        auto check = eng::Sprite::create(SELECTION_MARK);
        const eng::Size m = check->getContentSize();
        check->setPosition(size.width - m.width / 2, m.height / 2);
        item->addChild(check, 100, SIDEBAR_SELECTION_MARK_TAG);
    }
    totalItemHeight += size.height + spacing_;
    ++totalItems;
    container->setContentSize({container->getContentSize().width, totalItemHeight});
    // Each item keeps its spacing above it. With two items 100 high and a spacing of 30, the first
    // is centred at 130 - 30 - 50 = 50 and the second at 260 - 30 - 50 = 180, so the first one
    // added stays lowest.
    item->setPosition(width_ / 2 + offsetX_, totalItemHeight - spacing_ - size.height / 2);

    auto touch = std::make_shared<ItemTouch>();
    item->touchBeganHandler = [touch](Layer&, float x, float y) -> std::optional<bool> {
        touch->_totalMoveY = 0;
        touch->_lastTouch = {x, y};
        return std::nullopt;
    };
    item->touchMovedHandler = [touch](Layer&, float x, float y) {
        touch->_totalMoveY += std::fabs(y - touch->_lastTouch.y);
        touch->_lastTouch = {x, y};
    };
    // Weak, because the sidebar holds the item and a strong reference back would keep both alive
    // for good. shared_from_this() needs a sidebar already owned by a shared_ptr, as
    // createSidebar() makes it.
    std::weak_ptr<Layer> weakSelf = std::static_pointer_cast<Layer>(shared_from_this());
    item->touchEndedHandler = [touch, weakSelf, handler](Layer& it, float x, float y) {
        if (touch->_totalMoveY > G::iOSValue2(20.0f, 40.0f))
            return; // a drag, not a tap
        if (auto self = std::static_pointer_cast<Sidebar>(weakSelf.lock()))
            self->onItemTapped(it, {x, y}, handler);
    };
    // Comes after the touch handlers are set, so attributes may replace them, and before the item
    // joins the container.
    if (attributes)
        attributes(*item);
    container->addChild(item, 1, tag);
    container->addToTouchResponders(item);
    // Shows the top of the list after each addition: a window of 430 over a total of 1000 gives
    // -570, which shows 570 to 1000. A list shorter than the window gets a positive offset and so
    // still hangs from the top.
    setContentOffset({0, height_ - totalItemHeight});
}

void Sidebar::addItem(const std::string& image, int tag, ItemHandler handler,
                      const Attributes& attributes, bool mark) {
    addSubLayer(SpriteLayer::create(SpriteSource(image)), tag, std::move(handler), attributes,
                mark);
}

void Sidebar::onItemTapped(Layer& item, eng::Vec2 point, const ItemHandler& handler) {
    if (!keepScale_) {
        // Reset before the new item is enlarged: when the same item is tapped twice, the other
        // order would leave it at 1.
        if (auto last = lastItemSelected.lock())
            last->setScale(1);
        item.setScale(1.2f);
    }
    lastItemSelected = std::static_pointer_cast<Layer>(item.shared_from_this());
    bringIntoView(item);
    if (!silent_)
        eng::Director::getInstance().getAudio().playEffect(TAP_SOUND);
    // Called last, when lastItemSelected already refers to this item.
    if (handler)
        handler(item, point);
}

void Sidebar::bringIntoView(const Layer& item) {
    const float half = item.getContentSize().height / 2;
    const float bandBottom = item.getPositionY() - half - spacing_;
    const float bandTop = item.getPositionY() + half + spacing_;
    // The offset is the negated lower edge of what is visible. With a window of 430 at offset
    // -570, 570 to 1000 shows; an item 100 high centred at 550 with spacing 30 has the band 470 to
    // 630, so the offset becomes -470 and the item shows with its gap.
    const float windowBottom = -getContentOffset().y;
    const float windowTop = windowBottom + height_;
    if (bandBottom < windowBottom) {
        scrollView->setContentOffsetInDuration({0, -bandBottom}, ANIMATED_SCROLL);
    } else if (bandTop > windowTop) {
        // Lines the band's top up with the window's: a top of 480 in a window of 430 gives -50,
        // which shows 50 to 480.
        scrollView->setContentOffsetInDuration({0, -(bandTop - height_)}, ANIMATED_SCROLL);
    }
}

void Sidebar::clear() {
    for (const auto& item : container->getTouchResponders())
        container->removeFromTouchResponders(item.get());
    container->removeAllChildren();
    // The next addSubLayer() works out positions and the container's height from these totals, so
    // they must return to zero together with the items.
    totalItems = 0;
    totalItemHeight = 0;
    lastItemSelected.reset();
    container->setContentSize({width_, height_});
}

void Sidebar::scanThroughAnimate(float delay, float duration) {
    setContentOffset({0, 0});
    // Worked out now, not when the delay ends, so items added in between do not change where the
    // scroll from the bottom stops.
    const float top = height_ - container->getContentSize().height;
    std::weak_ptr<eng::ClippingNode> view = scrollView;
    scheduleOnce(
        [view, top, duration] {
            if (auto v = view.lock())
                v->setContentOffsetInDuration({0, top}, duration);
        },
        delay, "scanThroughAnimate");
}

namespace config_sidebar {
std::shared_ptr<Sidebar> createSidebar(float width, float height, float offsetX, float spacing,
                                       bool keepScale, bool silent) {
    auto sidebar = std::make_shared<Sidebar>(width, height, offsetX, spacing, keepScale, silent);
    sidebar->setContentSize({width, height});
    sidebar->setupScroll();
    return sidebar;
}
} // namespace config_sidebar
