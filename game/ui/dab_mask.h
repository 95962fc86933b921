#pragma once
// The weights of one brush dab: the brush picture's alpha resampled to the size it is drawn at
// and multiplied by the brush opacity, with the covered span of each row so that dabs skip the
// empty corners of a round brush.
#include "game/ui/pixel_region.h"

#include <cstdint>
#include <utility>
#include <vector>

class DabMask {
public:
    DabMask() = default;
    // width, height: drawn size in canvas pixels; opacity 0..255. An empty brush or size gives
    // an empty mask.
    DabMask(const PixelRegion& brush, int width, int height, uint8_t opacity);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    const uint8_t* row(int y) const { return &weights_[size_t(y) * size_t(width_)]; }
    // Columns [spanBegin, spanEnd) of row y hold every non-zero weight of that row.
    int spanBegin(int y) const { return spans_[size_t(y)].first; }
    int spanEnd(int y) const { return spans_[size_t(y)].second; }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> weights_;
    std::vector<std::pair<int, int>> spans_;
};
