#pragma once
// In-memory pictures for the scratch canvas tests: solid fills and sprites made from them.
#include "engine/image.h"
#include "engine/math.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/texture_pixels.h"

#include <algorithm>

namespace scratch_test {

inline eng::Image solid(int w, int h, eng::Color4B c) {
    eng::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.pixel(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return img;
}

inline eng::SpritePtr spriteOf(eng::Image img) {
    return eng::Sprite::createWithTexture(eng::Texture::create(std::move(img)));
}

inline eng::Color4B at(const eng::Image& img, int x, int yFromTop) {
    const uint8_t* p = img.pixel(x, yFromTop);
    return {p[0], p[1], p[2], p[3]};
}

// The colour a texture's pixel shows, straight RGBA (textures keep premultiplied BGRA).
inline eng::Color4B shownAt(const eng::Image& texturePixels, int x, int yFromTop) {
    eng::Image one(1, 1);
    std::copy_n(texturePixels.pixel(x, yFromTop), 4, one.pixel(0, 0));
    eng::fromTexturePixels(one);
    return at(one, 0, 0);
}

// Pixels whose alpha is below `limit`, counted the slow way.
inline long countBelow(const eng::Image& img, int limit) {
    long n = 0;
    for (size_t i = 3; i < img.rgba.size(); i += 4)
        n += img.rgba[i] < limit;
    return n;
}

} // namespace scratch_test
