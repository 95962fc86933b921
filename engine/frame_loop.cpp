/*
 * Alternates frames and waits until a frame asks to end, skipping that frame's wait.
 */
#include "frame_loop.h"

#include <SDL.h>

#include <cmath>

namespace eng {

void runFrames(std::function<FrameWait()> frame, std::function<void()> ended) {
    for (;;) {
        const FrameWait wait = frame();
        if (wait.end)
            break;
        const auto ms = Uint32(std::lround(wait.seconds * 1000));
        // The null pointer leaves the event queued for later polling.
        if (wait.orEvent)
            SDL_WaitEventTimeout(nullptr, int(ms));
        else if (ms > 0)
            SDL_Delay(ms);
    }
    if (ended)
        ended();
}

} // namespace eng
