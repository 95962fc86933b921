#pragma once
// A rectangle of a picture's pixels (y down from the top), such as one sprite's frame.
#include "engine/image.h"

#include <cstdint>

struct PixelRegion {
    const eng::Image* image = nullptr;
    int x = 0, y = 0, width = 0, height = 0;

    // The whole picture.
    static PixelRegion of(const eng::Image& image) {
        return {&image, 0, 0, image.width, image.height};
    }
    bool empty() const { return !image || width <= 0 || height <= 0; }
    // Pixel (px, py) of the region.
    const uint8_t* pixel(int px, int py) const { return image->pixel(x + px, y + py); }
};
