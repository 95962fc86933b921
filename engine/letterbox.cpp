/*
 * Fits a frame into a window in its own proportions and maps window points back to frame pixels.
 */
#include "letterbox.h"

#include <algorithm>
#include <cmath>

namespace eng {

Letterbox Letterbox::fit(int frameWidth, int frameHeight, int windowWidth, int windowHeight) {
    Letterbox box;
    box.windowWidth = std::max(windowWidth, 0);
    box.windowHeight = std::max(windowHeight, 0);
    if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) {
        box.shown = {0, 0, box.windowWidth, box.windowHeight};
        return box;
    }
    // The tighter axis decides: 1920 x 1080 in 1280 x 1024 gives 2/3, so the frame shows as 1280 x
    // 720 at y = 152.
    box.scale =
        std::min(float(windowWidth) / float(frameWidth), float(windowHeight) / float(frameHeight));
    // The clamp keeps a very thin frame at least one pixel wide and rounding within the window.
    const int w = std::clamp(int(std::lround(float(frameWidth) * box.scale)), 1, windowWidth);
    const int h = std::clamp(int(std::lround(float(frameHeight) * box.scale)), 1, windowHeight);
    box.shown = {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
    return box;
}

Vec2 Letterbox::toFrame(Vec2 windowPx) const {
    return {(windowPx.x - float(shown.x)) / scale, (windowPx.y - float(shown.y)) / scale};
}

} // namespace eng
