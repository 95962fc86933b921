#pragma once
// A clipped view onto a larger container of items that the finger scrolls, page by page (tool
// shelves) or freely with a bounce back at the ends (item lists). It tells apart three
// gestures that start on an item: a swipe along the direction scrolls; a pull across it takes
// the item out of the shelf and hands it the touch, so a tool can be dragged straight off its
// shelf; a short still touch is a tap on the item.
#include "engine/drawables.h"
#include "game/ui/layer.h"

#include <functional>

enum ScrollDirection { SCROLL_DIRECTION_HORIZONTAL, SCROLL_DIRECTION_VERTICAL };

// Along-movement before scrolling starts, in design units.
inline constexpr float SCROLL_MOVE_THRESHOLD = 5;
// Across-movement that pulls an item out.
inline constexpr float SCROLL_TOOL_PICKUP_THRESHOLD = 30;
// Largest total along-movement of a tap on an item: 20 on phones, 30 on tablets.
float SCROLL_STATIC_TOOL_CLICK_MOVE_THRESHOLD();
// How far the content may be dragged beyond either end, as a share of the view's extent.
inline constexpr float SCROLL_BORDER_RESTRICTION_FACTOR = 0.75f;
// Duration of the settle and bounce animations, in seconds.
inline constexpr float SCROLL_MOVE_DURATION = 0.2f;

class ScrollLayer : public Layer {
public:
    // The owner then sets the content size (the view's size), `paginated`, `pages` and
    // `direction`, calls setupScroll(), adds items to `container` (as children and as its
    // responders) and adds the scroll layer to its own dispatcher's responders.
    static std::shared_ptr<ScrollLayer> create();
    ScrollLayer();

    ScrollDirection direction = SCROLL_DIRECTION_HORIZONTAL;
    bool paginated = true;
    int pages = 1;
    int currentPage = 1; // 1 to pages
    // Share of the view's extent a swipe must cover to turn a page; also the largest
    // along-movement of a pull-out.
    float paginateFactor = 0.125f;
    // Gesture state, readable by owners.
    bool isScrollTouched = false;
    bool isScrollMoving = false;
    bool isScrollEnded = true;

    // Made by setupScroll: the view clips to the layer and moves the container; the
    // container holds the items. Owners of free lists grow the container's content size as
    // they add items.
    std::shared_ptr<eng::ClippingNode> scrollView;
    LayerPtr container;

    eng::Vec2 touchPoint;  // where the touch began
    eng::Vec2 lastPoint;   // where it was at the last event
    eng::Vec2 touchOffset; // the content offset when the touch began
    float totalMoveDistance = 0;
    // The item under the finger when the touch began.
    std::weak_ptr<Layer> toolTouched;
    // The container has received a "began" during this touch.
    bool containerTouched = false;
    // Set while the scroll is being ended because an item was pulled out.
    bool untouchScrollOnToolPickup = false;
    // Called after a swipe changed the page.
    std::function<void(ScrollLayer&, int newPage, int oldPage)> onPagingDone;

    // Makes the view and the container the first time; sizes the container for the pages.
    void setupScroll();
    // An item owns the current touch.
    bool hasContainerItemTouched() const;
    // Sends the container "began" at the world point, so the item there captures the touch.
    void touchContainer(float x, float y);
    // Content offset: (0, 0) puts the container's lower-left corner at the view's.
    eng::Vec2 getContentOffset() const;
    void setContentOffset(eng::Vec2 offset);

    // Drives the gesture itself; always takes the touch. A cancelled touch gives no tap: it
    // undims the item, cancels a pulled-out item's touch and settles the view.
    bool onTouch(eng::TouchPhase event, float x, float y) override;

private:
    void scrollBegan(float x, float y);
    void scrollMoved(float x, float y);
    void scrollEnded(float x, float y);
    void scrollCancelled(float x, float y);
    bool tryPullOut(float x, float y);
    void settle(eng::Vec2 displacement);
    float extent() const;
    float along(eng::Vec2 v) const;
    float across(eng::Vec2 v) const;
    eng::Vec2 pageOffset(int page) const;
};
