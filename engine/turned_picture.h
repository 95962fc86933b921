#pragma once
// Turned pictures laid over (or added to) a frame with bilinear smoothing, in a loop of our own:
// pixman takes its general path for them, about twice as slow, and swaying figures, turning
// wheels and particles are turned in every frame.
#include "draw_command.h"
#include "region.h"

#include <cstdint>

namespace eng {

// Premultiplied BGRA pixels, `stride` pixels a row.
struct PixelsView {
    uint32_t* pixels;
    int width, height, stride;
};

// Draws `picture` mapped by `toPicture` (target pixel -> texel, texels counted from the
// picture's corner) into the pixels `where` of `target`, weighted by `opacity`; the picture
// fades out over its last texel, as if clear texels lay around it. `add` adds the picture's
// light instead of laying it over. False, drawing nothing, where this machine has no such loop.
bool drawTurnedPicture(const PixelsView& picture, const PixelMap& toPicture, uint8_t opacity,
                       bool add, const PixelsView& target, const Region& where);

} // namespace eng
