#pragma once
// Textures keep their pixels in the layout the compositor is fastest with: BGRA bytes (one
// 32-bit ARGB word a pixel on a little-endian machine, as pixman and SDL name it) with
// premultiplied alpha (each colour already multiplied by its pixel's alpha), so smoothing and
// blending need no division and clear pixels cannot darken a picture's edge. Alpha is the
// fourth byte in both layouts. Files and pixels handed back to callers are straight RGBA.
#include "image.h"

#include <cstddef>

namespace eng {

// Straight RGBA -> premultiplied BGRA, in place: a whole picture, or `count` pixels from `rgba`.
void toTexturePixels(Image& image);
void toTexturePixels(uint8_t* rgba, size_t count);
// Premultiplied BGRA -> straight RGBA, in place.
void fromTexturePixels(Image& image);

} // namespace eng
