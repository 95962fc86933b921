#include "turned_picture.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

#if defined(__SSE2__)

namespace {

// Texel positions in 16.16 fixed point; weights between texels in 7 bits.
constexpr int kFraction = 16, kWeightBits = 7;
constexpr int kWeightOne = 1 << kWeightBits;

int64_t fixedPoint(double v) {
    constexpr double kFar = double(int64_t(1) << 46);
    return int64_t(std::llround(std::clamp(v * double(int64_t(1) << kFraction), -kFar, kFar)));
}

// x * f / 255 in each 16-bit lane, rounded.
__m128i scaled(__m128i x, __m128i f) {
    const __m128i m = _mm_add_epi16(_mm_mullo_epi16(x, f), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_epi16(m, 8)), 8);
}

} // namespace

bool drawTurnedPicture(const PixelsView& picture, const PixelMap& g, uint8_t opacity, bool add,
                       const PixelsView& target, const Region& where) {
    const int w = picture.width, h = picture.height;
    if (w <= 0 || h <= 0)
        return true;
    // Each pixel samples at its centre, half a texel back, so the texel found is the upper left
    // of the four mixed. Exact integer steps: a pixel gets the same colour however the region
    // around it is cut.
    const int64_t du = fixedPoint(g.a), dv = fixedPoint(g.b);
    const int64_t rowU = fixedPoint(g.c), rowV = fixedPoint(g.d);
    const int64_t u0 = fixedPoint(0.5 * g.a + 0.5 * g.c + g.tx - 0.5);
    const int64_t v0 = fixedPoint(0.5 * g.b + 0.5 * g.d + g.ty - 0.5);
    const size_t stride = size_t(picture.stride);
    const auto texel = [&](int64_t x, int64_t y) -> uint32_t {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return 0;
        return picture.pixels[size_t(y) * stride + size_t(x)];
    };
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i weight = _mm_set1_epi16(short(opacity)), round = _mm_set1_epi32(1 << 13);
    for (const PixelRect& r : where.rects()) {
        const PixelRect in = r.intersect({0, 0, target.width, target.height});
        for (int y = in.y; y < in.y + in.height; ++y) {
            uint32_t* row = target.pixels + size_t(y) * size_t(target.stride);
            int64_t u = u0 + int64_t(in.x) * du + int64_t(y) * rowU;
            int64_t v = v0 + int64_t(in.x) * dv + int64_t(y) * rowV;
            for (int x = in.x; x < in.x + in.width; ++x, u += du, v += dv) {
                const int64_t tx = u >> kFraction, ty = v >> kFraction;
                if (tx < -1 || ty < -1 || tx >= w || ty >= h)
                    continue; // no texel reaches this pixel
                const int fx = int(u >> (kFraction - kWeightBits)) & (kWeightOne - 1);
                const int fy = int(v >> (kFraction - kWeightBits)) & (kWeightOne - 1);
                uint32_t t00, t10, t01, t11;
                if (tx >= 0 && ty >= 0 && tx + 1 < w && ty + 1 < h) {
                    const uint32_t* p = picture.pixels + size_t(ty) * stride + size_t(tx);
                    t00 = p[0], t10 = p[1], t01 = p[stride], t11 = p[stride + 1];
                } else {
                    t00 = texel(tx, ty), t10 = texel(tx + 1, ty);
                    t01 = texel(tx, ty + 1), t11 = texel(tx + 1, ty + 1);
                }
                if ((t00 | t10 | t01 | t11) == 0)
                    continue; // clear texels leave the pixel as it is
                // Mixed down the columns (16-bit lanes: left texel's channels, then right's),
                // then across, in 32 bits.
                const __m128i top =
                    _mm_unpacklo_epi8(_mm_set_epi32(0, 0, int(t10), int(t00)), zero);
                const __m128i bottom =
                    _mm_unpacklo_epi8(_mm_set_epi32(0, 0, int(t11), int(t01)), zero);
                const __m128i column =
                    _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(short(kWeightOne - fy))),
                                  _mm_mullo_epi16(bottom, _mm_set1_epi16(short(fy))));
                const __m128i pairs = _mm_unpacklo_epi16(column, _mm_srli_si128(column, 8));
                const __m128i across = _mm_set1_epi32(fx << 16 | (kWeightOne - fx));
                __m128i s = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(pairs, across), round),
                                           2 * kWeightBits);
                s = _mm_packs_epi32(s, zero); // b g r a in 16-bit lanes
                if (opacity != 255)
                    s = scaled(s, weight);
                const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(row[x])), zero);
                const __m128i out =
                    add ? _mm_adds_epu16(d, s)
                        : _mm_add_epi16(
                              s, scaled(d, _mm_sub_epi16(full, _mm_shufflelo_epi16(s, 0xff))));
                row[x] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(out, zero)));
            }
        }
    }
    return true;
}

#else

bool drawTurnedPicture(const PixelsView&, const PixelMap&, uint8_t, bool, const PixelsView&,
                       const Region&) {
    return false;
}

#endif

} // namespace eng
