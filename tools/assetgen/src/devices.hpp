// The three device classes and the ways their art is told apart by name.
#pragma once

#include <array>
#include <string>

namespace assetgen {

struct Device {
    const char* suffix; // "i4", "i5", "ipad"
    int number;         // numeric variant: 3, 2, 1
    const char* pixels; // portrait pixel size: "640x960", ...
    int width, height;  // landscape design size
    bool tablet;
};

inline constexpr std::array<Device, 3> devices{{
    {"i4", 3, "640x960", 960, 640, false},
    {"i5", 2, "640x1136", 1136, 640, false},
    {"ipad", 1, "768x1024", 1024, 768, true},
}};

// The device classes that show two pixels a point and get their art drawn again at that
// density: the tablet.
inline constexpr int denseDensity = 2;
inline constexpr std::array<Device, 1> denseDevices{{devices[2]}};

} // namespace assetgen
