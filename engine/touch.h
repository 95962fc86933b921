#pragma once
// Single-touch input in design units. The window's mouse and touchscreen events become one
// touch at a time; a second finger while one is down is ignored.
#include "math.h"

namespace eng {

struct Touch {
    int id = 0;
    Vec2 location; // current, design units (world space)
    Vec2 previous; // location at the previous event
    Vec2 start;    // location at began
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previous; }
    Vec2 getStartLocation() const { return start; }
    Vec2 getDelta() const { return location - previous; }
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// The running scene's touch delegate receives every touch event.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    // Returning false from began drops the rest of that touch.
    virtual bool onTouchBegan(Touch& t) = 0;
    virtual void onTouchMoved(Touch& t) = 0;
    virtual void onTouchEnded(Touch& t) = 0;
    virtual void onTouchCancelled(Touch& t) = 0;
};

// Key events the game cares about.
enum class Key { Back, Menu };

} // namespace eng
