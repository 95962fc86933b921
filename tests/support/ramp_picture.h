#pragma once
// A picture with soft edges and a colour ramp across it, so that any sampling error of a drawing
// path shows in its pixels.
#include "engine/image.h"
#include "engine/texture.h"

#include <algorithm>
#include <cstdint>

namespace bwtest {

inline eng::TexturePtr rampPicture(int w, int h, eng::Color4B c) {
    eng::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.pixel(x, y);
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            p[0] = uint8_t(c.r * (x + 1) / w), p[1] = c.g, p[2] = uint8_t(c.b * (y + 1) / h);
            p[3] = uint8_t(std::min(255, c.a * (edge + 1) / 3));
        }
    return eng::Texture::create(std::move(img));
}

} // namespace bwtest
