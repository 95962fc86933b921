/*
 * Samples the brush's alpha at the drawn size, scales it by the opacity and records each row's
 * covered span.
 */
#include "game/ui/dab_mask.h"

#include "game/ui/pixel_math.h"

#include <algorithm>

DabMask::DabMask(const PixelRegion& brush, int width, int height, uint8_t opacity) {
    if (width <= 0 || height <= 0 || brush.empty())
        return;
    width_ = width;
    height_ = height;
    weights_.assign(size_t(width) * size_t(height), 0);
    spans_.assign(size_t(height), {0, 0});
    for (int y = 0; y < height; ++y) {
        // The brush pixel nearest to the centre of each drawn pixel.
        const int by = std::min(brush.height - 1, int((y + 0.5) * brush.height / height));
        uint8_t* out = &weights_[size_t(y) * size_t(width)];
        int first = width, last = -1;
        for (int x = 0; x < width; ++x) {
            // With a brush 4 wide drawn 8 wide, x = 7 gives 7.5 * 4 / 8 = 3.75, so column 3.
            const int bx = std::min(brush.width - 1, int((x + 0.5) * brush.width / width));
            const auto w = uint8_t(pixel_math::mul255(brush.pixel(bx, by)[3], opacity));
            out[x] = w;
            if (w) {
                first = std::min(first, x);
                last = x;
            }
        }
        // Weights 0, 5, 0, 9, 0 give {1, 4}: zeros between covered pixels stay inside the span.
        spans_[size_t(y)] = last < 0 ? std::pair{0, 0} : std::pair{first, last + 1};
    }
}
