#include "engine/frame_loop.h"

#include <emscripten.h>

#include <memory>

namespace eng {

namespace {

struct Loop {
    std::function<FrameWait()> frame;
    std::function<void()> ended;
};

// The browser calls this once a display frame; the loop owns itself until the run ends.
void oneFrame(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (!loop->frame().end)
        return;
    emscripten_cancel_main_loop();
    const std::unique_ptr<Loop> over(loop);
    if (over->ended)
        over->ended();
}

} // namespace

void runFrames(std::function<FrameWait()> frame, std::function<void()> ended) {
    auto* loop = new Loop{std::move(frame), std::move(ended)};
    // Paced by the page's animation frames; the caller's own frames stay where they are while
    // the browser runs the loop (the start never returns to them).
    emscripten_set_main_loop_arg(oneFrame, loop, 0, 1);
}

} // namespace eng
