#pragma once
// Exact 8-bit arithmetic on pixels as textures keep them (premultiplied, alpha last) held as
// 32-bit words, alpha in the top byte. Written without branches so that loops over rows of
// pixels become vector code.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace pixel_math {

static_assert(std::endian::native == std::endian::little, "pixels are read as words, alpha on top");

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

// Every channel of the pixel scaled by w / 255.
inline uint32_t scale(uint32_t p, uint32_t w) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= mul255((p >> shift) & 255, w) << shift;
    return out;
}

// Ordinary alpha blending of source pixel s, weighted by w (0..255), over d.
inline uint32_t blendOver(uint32_t d, uint32_t s, uint32_t w) {
    const uint32_t ws = scale(s, w);
    return ws + scale(d, 255 - alphaOf(ws));
}

} // namespace pixel_math
