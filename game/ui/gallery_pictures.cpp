/*
 * Draws each picture in memory, pixel by pixel. Plates, blobs and the tick start as a signed
 * distance, which coverage() turns into a soft edge and put() blends into the image, outline first
 * and fill over it. The soft dot and the shadow skip that path and write alpha straight into the
 * pixels. provide() then registers a finished picture as a texture under an asset's name.
 */
#include "game/ui/gallery_pictures.h"

#include "engine/director.h"
#include "engine/texture.h"

#include <algorithm>
#include <cmath>

namespace gallery_pictures {

namespace {

constexpr eng::Color4B kOutline{28, 40, 110, 255};

// Coverage 0..1 of a shape given by its signed distance (negative inside), with a soft pixel
// edge.
float coverage(float distance) {
    // The ramp is one pixel wide and centred on the edge: -0.5 gives 1, 0 gives 0.5, and 0.5 or
    // more gives 0.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Lays a colour over the pixel with straight alpha. Half cover of an opaque colour on a clear
// pixel gives a = oa = 0.5, so the colour is stored whole and alpha becomes 128.
void put(eng::Image& img, int x, int y, eng::Color4B c, float cover) {
    if (cover <= 0)
        return;
    uint8_t* p = img.pixel(x, y);
    const float a = cover * c.a / 255.0f, keep = 1 - a;
    const float da = p[3] / 255.0f * keep, oa = a + da;
    const uint8_t src[3] = {c.r, c.g, c.b};
    // Dividing by the joint alpha turns the weighted sum back into a plain colour; the floor of
    // 1e-6 avoids 0 / 0 when both alphas are zero.
    for (int k = 0; k < 3; ++k)
        p[k] = uint8_t(std::lround((src[k] * a + p[k] * da) / std::max(oa, 1e-6f)));
    p[3] = uint8_t(std::lround(oa * 255));
}

// Signed distance to a rounded rectangle centred in a w x h picture.
float roundedBox(float x, float y, float w, float h, float r) {
    // For a 420 x 220 box with r = 70, the centre gives qx = -140 and qy = -40, so the result is
    // -40 - 70 = -110, the distance to the nearest edge.
    const float qx = std::fabs(x - w / 2) - (w / 2 - r), qy = std::fabs(y - h / 2) - (h / 2 - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           r;
}

eng::Color4B lighter(eng::Color4B c, float t) {
    const auto mix = [t](uint8_t v) { return uint8_t(v + (255 - v) * t); };
    return {mix(c.r), mix(c.g), mix(c.b), c.a};
}

// Soft blobs at pseudo-random places, drawn with their outline.
eng::Image blobs(int w, int h, eng::Color4B fill, int count, float minR, float maxR,
                 unsigned seed) {
    eng::Image img(w, h);
    unsigned s = seed;
    // The same seed gives the same picture on each run. Unsigned overflow wraps by definition, and
    // the shift drops the low bits, which repeat soonest in such a generator.
    const auto next = [&s] { return (s = s * 1103515245u + 12345u) >> 8 & 0xFFFF; };
    struct Blob {
        float x, y, r;
    };
    std::vector<Blob> list;
    // Keeps the largest blob and its 3 pixel outline inside the picture. The max(1.f, ...) below
    // prevents a modulo by zero when the picture is smaller than its margins.
    const float margin = maxR + 4;
    for (int i = 0; i < count; ++i)
        list.push_back({margin + float(next() % unsigned(std::max(1.f, w - 2 * margin))),
                        margin + float(next() % unsigned(std::max(1.f, h - 2 * margin))),
                        minR + float(next() % 100) / 100 * (maxR - minR)});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float d = 1e9f;
            const Blob* nearest = nullptr;
            for (const Blob& b : list) {
                const float bd = std::hypot(x + 0.5f - b.x, y + 0.5f - b.y) - b.r;
                // Taking the smallest distance merges overlapping blobs, so the outline runs round
                // the whole cluster.
                if (bd < d)
                    d = bd, nearest = &b;
            }
            if (!nearest)
                continue;
            put(img, x, y, kOutline, coverage(d - 3));
            const float shine =
                std::hypot(x - (nearest->x - nearest->r / 3), y - (nearest->y - nearest->r / 3)) /
                nearest->r;
            put(img, x, y, lighter(fill, std::max(0.0f, 0.45f - shine) * 0.8f), coverage(d));
        }
    return img;
}

} // namespace

eng::Image plate(int w, int h, eng::Color4B fill, float radius, float outline) {
    eng::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float d = roundedBox(x + 0.5f, y + 0.5f, float(w), float(h), radius);
            put(img, x, y, kOutline, coverage(d));
            // One soft highlight along the top half.
            const eng::Color4B c = y < h / 2 ? lighter(fill, 0.18f) : fill;
            // Adding the outline width shrinks the fill, so the outline lies inside the w x h box.
            put(img, x, y, c, coverage(d + outline));
        }
    return img;
}

eng::Image disc(int size, eng::Color4B fill, float outline) {
    // With a radius of half the side, the rounded box has no straight edges left and becomes a
    // circle.
    return plate(size, size, fill, size / 2.0f, outline);
}

eng::Image mud(int w, int h) {
    return blobs(w, h, {122, 78, 38, 255}, 14, 14, 34, 7);
}

eng::Image foam(int w, int h) {
    return blobs(w, h, {245, 248, 255, 255}, 40, 8, 20, 11);
}

eng::Image softDot(int size) {
    eng::Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d =
                std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
            uint8_t* p = img.pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(255 * std::clamp(1.6f * (1 - d), 0.0f, 1.0f));
        }
    return img;
}

eng::Image shadow(int w, int h) {
    eng::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f - w / 2.0f) / (w / 2.0f),
                        dy = (y + 0.5f - h / 2.0f) / (h / 2.0f);
            // Flat in the middle, fading over its outer half.
            const float r = std::hypot(dx, dy);
            // Alpha stays at 70 up to r = 0.5, is 35 at r = 0.75 and reaches 0 at the ellipse's
            // rim.
            img.pixel(x, y)[3] = uint8_t(std::min(70.0f, 140 * std::clamp(1 - r, 0.0f, 1.0f)));
        }
    return img;
}

eng::Image tick(int size) {
    eng::Image img(size, size);
    const float s = float(size);
    const eng::Vec2 a{0.18f * s, 0.52f * s}, b{0.42f * s, 0.78f * s}, c{0.84f * s, 0.22f * s};
    const auto segment = [](eng::Vec2 p, eng::Vec2 u, eng::Vec2 v) {
        const eng::Vec2 d = v - u;
        // Clamping t keeps the nearest point on the segment, which rounds the stroke's ends. The
        // end points must differ, or d.dot(d) is zero.
        const float t = std::clamp((p - u).dot(d) / d.dot(d), 0.0f, 1.0f);
        return p.distance(u + d * t);
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const eng::Vec2 p{x + 0.5f, y + 0.5f};
            const float d = std::min(segment(p, a, b), segment(p, b, c));
            put(img, x, y, kOutline, coverage(d - 0.11f * s));
            put(img, x, y, {60, 200, 80, 255}, coverage(d - 0.07f * s));
        }
    return img;
}

void provide(const std::string& name, const eng::Image& picture) {
    eng::Director& director = eng::Director::getInstance();
    // A real asset wins, and a name already in the cache keeps its first texture, so repeated
    // calls are harmless.
    if (director.getFileUtils().isFileExist(name) ||
        director.getTextureCache().getTextureForKey(name))
        return;
    director.getTextureCache().addTexture(name, eng::Texture::create(picture, name));
}

} // namespace gallery_pictures
