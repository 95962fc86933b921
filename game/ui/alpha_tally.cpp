/*
 * Turns an opacity threshold into a whole alpha limit and keeps the number of pixels below it,
 * found by a full scan or in one step for a uniform picture.
 */
#include "game/ui/alpha_tally.h"

#include <cmath>

int AlphaTally::limitFor(float threshold) {
    // Written as a negation so that a NaN also gives 0. Further down, 0.1 gives 25.5, rounded up
    // to 26, so alphas 0 to 25 count.
    if (!(threshold > 0))
        return 0;
    if (threshold >= 1)
        return threshold > 1 ? 256 : 255;
    // alpha / 255 < threshold  <=>  alpha < ceil(255 * threshold) for whole alphas
    return int(std::ceil(double(threshold) * 255.0 - 1e-9));
}

void AlphaTally::recount(const eng::Image& image, int limit) {
    limit_ = limit;
    long n = 0;
    const size_t pixels =
        size_t(image.width > 0 ? image.width : 0) * size_t(image.height > 0 ? image.height : 0);
    for (size_t i = 0; i < pixels; ++i)
        n += image.rgba[i * 4 + 3] < limit ? 1 : 0;
    count_ = n;
}

void AlphaTally::setUniform(const eng::Image& image, uint8_t alpha) {
    // Uses the limit set by the last recount.
    count_ = alpha < limit_ && !image.empty() ? long(image.width) * long(image.height) : 0;
}
