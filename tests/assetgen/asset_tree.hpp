// The generated asset folder as the tests read it.
#pragma once

#include "canvas.hpp"
#include "car_layout.hpp"

#include <filesystem>
#include <ostream>
#include <string>

namespace assetgen::test {

inline std::filesystem::path treeRoot() {
    return ASSETGEN_TREE;
}
inline std::filesystem::path assetPath(const std::string& name) {
    return treeRoot() / name;
}

inline Canvas picture(const std::string& name) {
    return Canvas::load(assetPath(name));
}

// Straight alpha (0-255) of the pixel at (x, y), y counted up from the bottom edge as the game
// places parts; 0 outside the picture.
inline int alphaAt(const Canvas& c, double x, double y) {
    const int px = static_cast<int>(x);
    const int py = c.height() - 1 - static_cast<int>(y);
    if (px < 0 || py < 0 || px >= c.width() || py >= c.height()) {
        return 0;
    }
    cairo_surface_flush(c.surface());
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(c.surface()) +
                                               py * cairo_image_surface_get_stride(c.surface()));
    return static_cast<int>(row[px] >> 24);
}

// The game's measure of a scratch layer: the share of pixels whose alpha is below a tenth.
inline double clearShare(const Canvas& c) {
    long clear = 0;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (alphaAt(c, x, y) * 10 < 255) {
                ++clear;
            }
        }
    }
    return static_cast<double>(clear) / (static_cast<double>(c.width()) * c.height());
}

// True when some pixel within `radius` of (x, y) (y up) is at least half opaque.
inline bool opaqueNear(const Canvas& c, double x, double y, int radius) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (alphaAt(c, x + dx, y + dy) >= 128) {
                return true;
            }
        }
    }
    return false;
}

} // namespace assetgen::test

namespace assetgen {
// Names parameterised tests by car instead of dumping bytes.
inline void PrintTo(const CarLayout& car, std::ostream* os) {
    *os << "car " << car.number;
}
} // namespace assetgen
