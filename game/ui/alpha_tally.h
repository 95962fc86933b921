#pragma once
// Counts the pixels of a canvas whose alpha lies below a limit. Dabs keep the count in step as
// they change pixels, so a progress check costs nothing however large the canvas is.
#include "engine/image.h"

class AlphaTally {
public:
    // The alpha limit for a threshold given as a fraction of full opacity: a pixel counts when
    // its alpha is below the limit. Thresholds outside 0..1 (or not a number) are clamped.
    static int limitFor(float threshold);

    int limit() const { return limit_; }
    long count() const { return count_; }
    // Counts the picture afresh against a new limit.
    void recount(const eng::Image& image, int limit);
    // Sets the count for a picture whose every pixel has the same alpha.
    void setUniform(const eng::Image& image, uint8_t alpha);
    void add(long delta) { count_ += delta; }
    // +1, 0 or -1: how the count moves when one pixel's alpha goes from `before` to `after`.
    int change(unsigned before, unsigned after) const {
        return int(after < unsigned(limit_)) - int(before < unsigned(limit_));
    }

private:
    int limit_ = 26; // a tenth of full opacity, the threshold progress checks use
    long count_ = 0;
};
