/*
 * Converts pixels in place between straight RGBA and premultiplied BGRA, leaving alpha as it is.
 */
#include "texture_pixels.h"

#include <algorithm>
#include <utility>

namespace eng {

void toTexturePixels(Image& image) {
    toTexturePixels(image.rgba.data(), image.rgba.size() / 4);
}

void toTexturePixels(uint8_t* p, size_t count) {
    const size_t n = count * 4;
    for (size_t i = 0; i + 3 < n; i += 4) {
        const uint32_t a = p[i + 3];
        std::swap(p[i], p[i + 2]);
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t v = p[i + k] * a + 128;
            // Divides by 255 with rounding, using shifts: 200 at alpha 128 gives 100.
            p[i + k] = uint8_t((v + (v >> 8)) >> 8);
        }
    }
}

void fromTexturePixels(Image& image) {
    uint8_t* p = image.rgba.data();
    const size_t n = image.rgba.size();
    for (size_t i = 0; i + 3 < n; i += 4) {
        const uint32_t a = p[i + 3];
        std::swap(p[i], p[i + 2]);
        if (a == 255)
            continue;
        // Clear pixels would divide by zero, so they become black. Rounding loses a little: 100 at
        // alpha 128 returns as 199, not 200.
        for (size_t k = 0; k < 3; ++k)
            p[i + k] = a == 0 ? 0 : uint8_t(std::min(255u, (p[i + k] * 255u + a / 2) / a));
    }
}

} // namespace eng
