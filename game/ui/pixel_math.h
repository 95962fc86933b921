#pragma once
// Exact 8-bit arithmetic on RGBA pixels (straight alpha) held as 32-bit words, alpha in the top
// byte. Written without branches so that loops over rows of pixels become vector code.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace pixel_math {

static_assert(std::endian::native == std::endian::little, "pixels are read as RGBA words");

inline uint32_t load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void store(uint8_t* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}

inline uint32_t alphaOf(uint32_t pixel) {
    return pixel >> 24;
}

// round(a * b / 255) for a, b in 0..255.
inline uint32_t mul255(uint32_t a, uint32_t b) {
    const uint32_t v = a * b + 128;
    return (v + (v >> 8)) >> 8;
}

// Ordinary alpha blending of source pixel s, its alpha weighted by w (0..255), over d.
inline uint32_t blendOver(uint32_t d, uint32_t s, uint32_t w) {
    const uint32_t ea = mul255(alphaOf(s), w);
    const uint32_t da = mul255(alphaOf(d), 255 - ea);
    const uint32_t oa = ea + da;
    // Signed conversions keep this vectorisable.
    const float inv = 1.0f / float(int(std::max(oa, 1u)));
    uint32_t out = oa << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t cs = (s >> shift) & 255, cd = (d >> shift) & 255;
        out |= uint32_t(int(float(int(cs * ea + cd * da)) * inv + 0.5f)) << shift;
    }
    return out;
}

} // namespace pixel_math
