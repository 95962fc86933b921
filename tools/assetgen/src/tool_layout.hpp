// Sizes of the spa's tool pictures and the working tips that the toolboxes give them (in the
// tool's own y-up coordinates, from its lower-left corner). The tips of the leaf blower and
// the wax spray lie outside their pictures: they blow and spray a little ahead.
#pragma once

#include <array>

namespace assetgen {

struct ToolPicture {
    const char* base; // "1" for "spa/toolbox/1a.png", "1b.png", ...
    int width, height;
    double tipX, tipY;
    bool tipInside;
};

inline constexpr std::array<ToolPicture, 11> toolPictures{{
    {"1", 130, 120, 0, -80, false},    // leaf blower
    {"2", 100, 140, 50, 70, true},     // foam bottle
    {"3", 110, 175, 54, 146, true},    // shower
    {"4", 110, 90, 55, 45, true},      // mud sponge
    {"5", 60, 160, 30, 0, true},       // eye-drop bottle (its tip is the nozzle's end)
    {"6", 180, 100, 5, 85, true},      // toothbrush
    {"7", 120, 140, 40, 55, true},     // paint polisher
    {"8", 120, 170, 15, 25, true},     // tyre pump
    {"9", 90, 170, 31, 34, true},      // tweezers
    {"10", 118, 110, 59, 55, true},    // wheel brush
    {"11", 120, 150, -10, 100, false}, // wax spray
}};

inline constexpr ToolPicture perfumePicture{"12", 100, 150, 68, 135, true};
inline constexpr ToolPicture cupPicture{"14", 110, 185, 50, 170, true};
inline constexpr double cupRimX = 0, cupRimY = 140;

// The tray: its basin band and the cup's place, in the tray's own coordinates.
inline constexpr int trayWidth = 820, trayHeight = 240;
inline constexpr double basinLeft = 50, basinBottom = 80, basinTop = 140, basinFloor = 95;
inline constexpr double cupPlaceX = 180, cupPlaceY = 140;

} // namespace assetgen
