#pragma once
// Where a frame shows in a window of another size: as large as fits, kept in shape, centred,
// with black bars beside or above it.
#include "math.h"
#include "texture.h"

namespace eng {

struct Letterbox {
    float scale = 1; // window pixels a frame pixel
    PixelRect shown; // the frame's place in the window, window pixels
    int windowWidth = 0, windowHeight = 0;

    // An empty frame or window gives the identity over the window.
    static Letterbox fit(int frameWidth, int frameHeight, int windowWidth, int windowHeight);
    // A window pixel as a frame pixel (outside the frame for points on the bars).
    Vec2 toFrame(Vec2 windowPx) const;
};

} // namespace eng
