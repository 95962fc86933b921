#pragma once
// The loop around a window's frames. On a desktop it is ours: it waits between frames as each
// asks. In a browser the page's own frames drive it, one call a frame, and the program's
// start returns to the browser while the game goes on.
#include <functional>

namespace eng {

// What a frame asks of the loop once it is drawn.
struct FrameWait {
    double seconds = 0;   // to wait before the next frame where the host does not pace them
    bool orEvent = false; // the wait ends early when an event comes (nothing to draw meanwhile)
    bool end = false;     // the run is over
};

// Calls `frame` until it asks for the end, then `ended` once. A desktop returns after that;
// a browser returns at once and goes on calling from its own frames.
void runFrames(std::function<FrameWait()> frame, std::function<void()> ended);

} // namespace eng
