/*
 * Turns one touch into a scroll, a pull-out or a tap. onTouch hands each phase to its own scroll
 * method, and these share the start point, the content offset and the item found when the finger
 * landed. An item hears nothing of the touch until the gesture is decided: tryPullOut passes it on
 * in mid-gesture, while scrollEnded replays a still touch as a tap. settle then animates the
 * content to a page or back from beyond an end. Until setupScroll has made the container, touches
 * are taken and ignored.
 */
#include "game/ui/scroll_layer.h"

#include "engine/director.h"
#include "game/core/device_profile.h"
#include "game/core/utils.h"
#include "game/ui/sprite_layer.h"

#include <algorithm>
#include <cmath>

float SCROLL_STATIC_TOOL_CLICK_MOVE_THRESHOLD() {
    return G::iOSValue2(20.0f, 30.0f);
}

namespace {
void playEffect(const char* file) {
    eng::Director::getInstance().getAudio().playEffect(file);
}

void setDim(Layer* item, bool dim) {
    if (item)
        Utils::sharedUtils()->setColorDim(item, dim);
}
} // namespace

std::shared_ptr<ScrollLayer> ScrollLayer::create() {
    return std::make_shared<ScrollLayer>();
}

ScrollLayer::ScrollLayer() {
    // Placed by its centre, like the sprite layers; the owner gives it the view's size.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({});
}

// Can be called again after the view's size or the page count changes: the view and container are
// kept and only resized. Three pages of a 400 wide view make a 1200 wide container. For a free
// list each call sets the container back to the view's size, so the owner has to grow it again
// afterwards.
void ScrollLayer::setupScroll() {
    const eng::Size view = getContentSize();
    if (!scrollView) {
        scrollView = eng::ClippingNode::create(view);
        addChild(scrollView);
    }
    scrollView->setContentSize(view);
    if (!container) {
        container = Layer::create();
        container->setPosition(0, 0);
        scrollView->getContainer()->addChild(container);
    }
    if (!paginated)
        container->setContentSize(view);
    else if (direction == SCROLL_DIRECTION_HORIZONTAL)
        container->setContentSize({float(pages) * view.width, view.height});
    else
        container->setContentSize({view.width, float(pages) * view.height});
}

// Looks only at the front of the list, which is enough because the highest priority comes first.
// An item at MAX_TOUCH_PRIORITY counts as holding the touch.
bool ScrollLayer::hasContainerItemTouched() const {
    if (!container)
        return false;
    const auto items = container->getTouchResponders();
    return !items.empty() && items.front()->getTouchPriority() == MAX_TOUCH_PRIORITY;
}

void ScrollLayer::touchContainer(float x, float y) {
    containerTouched = true;
    container->onTouch(eng::TouchPhase::Began, x, y);
}

eng::Vec2 ScrollLayer::getContentOffset() const {
    return scrollView ? scrollView->getContentOffset() : eng::Vec2{};
}

void ScrollLayer::setContentOffset(eng::Vec2 offset) {
    if (scrollView)
        scrollView->setContentOffset(offset);
}

float ScrollLayer::extent() const {
    const eng::Size view = getContentSize();
    return direction == SCROLL_DIRECTION_HORIZONTAL ? view.width : view.height;
}

// along and across split a vector by the scroll direction, so the gesture code is written once for
// both: (30, 4) is 30 along and 4 across in a horizontal layer, and the reverse in a vertical one.
float ScrollLayer::along(eng::Vec2 v) const {
    return direction == SCROLL_DIRECTION_HORIZONTAL ? v.x : v.y;
}

float ScrollLayer::across(eng::Vec2 v) const {
    return direction == SCROLL_DIRECTION_HORIZONTAL ? v.y : v.x;
}

// Pages count from 1 and the content moves against the page number, so page 3 of a 400 wide view
// lies at x = -800. The other axis keeps the offset it had when the touch began.
eng::Vec2 ScrollLayer::pageOffset(int page) const {
    const eng::Size view = getContentSize();
    if (direction == SCROLL_DIRECTION_HORIZONTAL)
        return {-float(page - 1) * view.width, touchOffset.y};
    return {touchOffset.x, -float(page - 1) * view.height};
}

bool ScrollLayer::onTouch(eng::TouchPhase event, float x, float y) {
    if (!container)
        return true;
    // Handlers of the items may take the shelf off the screen.
    const auto keepAlive = weak_from_this().lock();
    switch (event) {
    case eng::TouchPhase::Began:
        scrollBegan(x, y);
        break;
    case eng::TouchPhase::Moved:
        scrollMoved(x, y);
        break;
    case eng::TouchPhase::Ended:
        scrollEnded(x, y);
        break;
    case eng::TouchPhase::Cancelled:
        scrollCancelled(x, y);
        break;
    }
    return true;
}

void ScrollLayer::scrollBegan(float x, float y) {
    isScrollTouched = true;
    isScrollEnded = false;
    // Moves are measured from this start and the offset below, not added up step by step, so the
    // content cannot drift away from the finger.
    touchPoint = lastPoint = {x, y};
    touchOffset = getContentOffset();
    totalMoveDistance = 0;
    toolTouched.reset();
    // The highest priority comes first in the container's list, the first among equals.
    for (const LayerPtr& item : container->getTouchResponders()) {
        // The item is only dimmed and remembered here, as the touch may still become a scroll. It
        // is held weakly, so an item removed during the gesture later reads as none.
        if (item->touchHit(x, y)) {
            toolTouched = item;
            setDim(item.get(), true);
            break;
        }
    }
}

void ScrollLayer::scrollMoved(float x, float y) {
    const eng::Vec2 point{x, y};
    if (containerTouched && hasContainerItemTouched()) {
        // The pulled-out item follows the finger.
        container->onTouch(eng::TouchPhase::Moved, x, y);
        return;
    }
    const float d = along(point - touchPoint);
    const float c = across(point - touchPoint);
    const eng::Vec2 proposed = direction == SCROLL_DIRECTION_HORIZONTAL
                                   ? eng::Vec2{touchOffset.x + d, touchOffset.y}
                                   : eng::Vec2{touchOffset.x, touchOffset.y + d};
    // Sums the length of each step, not the distance from the start: 20 out and 20 back count as
    // 40, so such a touch is no tap although the finger ends where it began.
    totalMoveDistance += std::abs(along(point - lastPoint));

    // The content may be dragged beyond either end by a share of the view's extent.
    const float e = extent();
    const float containerExtent = along(container->getContentSize().asVec2());
    const float margin = SCROLL_BORDER_RESTRICTION_FACTOR * e;
    // Only the end the drag points to is checked. With a 400 wide view on 1200 of content the
    // margin is 300 and the offset may run from -1100 to 300. A move past the limit is skipped,
    // not clamped, so the content stays at the last allowed offset.
    const bool allowed =
        d >= 0 ? along(proposed) <= margin : along(proposed) >= -containerExtent + e - margin;

    bool pulledOut = false;
    const auto touched = toolTouched.lock();
    // A touch that landed on an item needs that item to be draggable; one that landed between
    // items may still pull out an item it crosses. In a horizontal 400 wide view, 35 across and 20
    // along passes, while 70 across and 60 along fails, because paginateFactor allows only 50
    // along.
    const auto* draggable = dynamic_cast<SpriteLayer*>(touched.get());
    if ((!touched || (draggable && draggable->moveOnTouch)) &&
        std::abs(c) >= SCROLL_TOOL_PICKUP_THRESHOLD && std::abs(c) > std::abs(d) &&
        std::abs(d) <= e * paginateFactor)
        pulledOut = tryPullOut(x, y);

    // The threshold matters only for starting. Once scrolling, the content also follows a finger
    // that comes back to within 5 units of its start.
    if (!pulledOut && (isScrollMoving || std::abs(d) > SCROLL_MOVE_THRESHOLD)) {
        isScrollMoving = true;
        if (allowed)
            setContentOffset(proposed);
    }
    lastPoint = point;
}

bool ScrollLayer::tryPullOut(float x, float y) {
    // The first of four points on the finger's way that lies on an item.
    const eng::Vec2 end{x, y};
    const auto items = container->getTouchResponders();
    // Tries the start, one third, two thirds and the end of the way, since a fast finger may have
    // left the item before the pull is recognised. A pull of 36 is tested at 0, 12, 24 and 36.
    for (int i = 0; i <= 3; ++i) {
        const eng::Vec2 sample = touchPoint + (end - touchPoint) * (float(i) / 3);
        const bool onItem = std::any_of(items.begin(), items.end(), [sample](const LayerPtr& r) {
            return r->touchHit(sample.x, sample.y);
        });
        if (!onItem)
            continue;
        touchContainer(sample.x, sample.y);
        // No item took the touch, so the "began" just sent is closed at the same point and the
        // gesture can go on as a scroll.
        if (!hasContainerItemTouched()) {
            container->onTouch(eng::TouchPhase::Ended, sample.x, sample.y);
            return false;
        }
        // The item takes the rest of the touch; the scroll part of the gesture ends here.
        container->onTouch(eng::TouchPhase::Moved, x, y);
        // Must be set before scrollEnded: it lets the shelf settle although an item now holds the
        // touch, keeps the page from turning, and makes scrollEnded return before it would end the
        // item's touch. That early return also skips the undimming, which is why it is done here.
        untouchScrollOnToolPickup = true;
        scrollEnded(x, y);
        setDim(toolTouched.lock().get(), false);
        return true;
    }
    return false;
}

void ScrollLayer::settle(eng::Vec2 displacement) {
    const float d = along(displacement);
    if (paginated) {
        const int before = currentPage;
        // In a 400 wide view a drag of -60 goes on to the next page, while -30 is under the limit
        // of 50 and slides back to the current one.
        if (!untouchScrollOnToolPickup && std::abs(d) >= extent() * paginateFactor) {
            currentPage = d < 0 ? std::min(currentPage + 1, pages) : std::max(currentPage - 1, 1);
            // The swipe sounds also at the first and last page, where the page stays.
            playEffect(d < 0 ? "sfx/common/swipe left.mp3" : "sfx/common/swipe right.mp3");
        }
        scrollView->setContentOffsetInDuration(pageOffset(currentPage), SCROLL_MOVE_DURATION);
        if (currentPage != before && onPagingDone) {
            // Called through a copy, so a handler that replaces onPagingDone does not destroy
            // itself while it runs.
            const auto handler = onPagingDone;
            handler(*this, currentPage, before);
        }
        return;
    }
    // A free list bounces back when dragged past an end.
    const eng::Size view = getContentSize();
    const eng::Size content = container->getContentSize();
    // The offset the whole drag asks for. With 1000 of content in a 400 wide view, anything below
    // -600 bounces back to -600.
    const float dragged = along(touchOffset) + d;
    std::optional<float> target;
    if (direction == SCROLL_DIRECTION_HORIZONTAL) {
        if (d > 0 && dragged > 0)
            target = 0;
        else if (d < 0 && dragged < view.width - content.width)
            target = view.width - content.width;
    } else {
        // Offset 0 aligns the lower edges, so a list shorter than the view has to be lifted to
        // rest at the top: 300 of content in a view 500 high goes to 200.
        if (d > 0 && dragged > 0)
            target = std::max(0.0f, view.height - content.height);
        else if (d < 0 && dragged < view.height - content.height)
            target = view.height - content.height;
    }
    if (!target)
        return;
    const eng::Vec2 offset = direction == SCROLL_DIRECTION_HORIZONTAL
                                 ? eng::Vec2{*target, touchOffset.y}
                                 : eng::Vec2{touchOffset.x, *target};
    scrollView->setContentOffsetInDuration(offset, SCROLL_MOVE_DURATION);
}

void ScrollLayer::scrollEnded(float x, float y) {
    isScrollTouched = false;
    isScrollMoving = false;
    isScrollEnded = true;
    // Runs twice in a pull-out: once inside tryPullOut, where the shelf settles, and again when
    // the finger lifts, where the item still holding the touch keeps it from settling a second
    // time.
    if (untouchScrollOnToolPickup || !hasContainerItemTouched())
        settle(eng::Vec2{x, y} - touchPoint);
    if (untouchScrollOnToolPickup) {
        // This was the settling inside a pull-out; the item keeps the touch.
        untouchScrollOnToolPickup = false;
        return;
    }
    const auto touched = toolTouched.lock();
    if (touched && !hasContainerItemTouched()) {
        setDim(touched.get(), false);
        // A still touch is a tap on the item, given to it when the finger lifts.
        if (totalMoveDistance <= SCROLL_STATIC_TOOL_CLICK_MOVE_THRESHOLD()) {
            // The locked pointer keeps the item alive for the second call even if its first
            // handler removes it from the shelf.
            touched->onTouch(eng::TouchPhase::Began, x, y);
            touched->onTouch(eng::TouchPhase::Ended, x, y);
        }
    }
    if (containerTouched) {
        containerTouched = false;
        container->onTouch(eng::TouchPhase::Ended, x, y);
    }
}

void ScrollLayer::scrollCancelled(float x, float y) {
    // A cancelled touch is no tap: the item under the finger is undimmed, a pulled-out item
    // gets its touch cancelled, and the view goes back to where it belongs.
    isScrollTouched = false;
    isScrollMoving = false;
    isScrollEnded = true;
    untouchScrollOnToolPickup = false;
    setDim(toolTouched.lock().get(), false);
    if (containerTouched) {
        containerTouched = false;
        container->onTouch(eng::TouchPhase::Cancelled, x, y);
    } else {
        // A zero displacement turns no page, so a paged shelf slides back to its current one.
        settle({});
    }
}
