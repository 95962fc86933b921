// Sizes of the spa's tool pictures and the working tips that the toolboxes give them (in the
// tool's own y-up coordinates, from its lower-left corner). The tips of the leaf blower and
// the wax spray lie outside their pictures: they blow and spray a little ahead.
#pragma once

#include "shared/game_numbers.h"

#include <array>

namespace assetgen {

struct ToolPicture {
    const char* base; // "1" for "spa/toolbox/1a.png", "1b.png", ...
    int width, height;
    double tipX, tipY;
    bool tipInside;
};

inline constexpr std::array<ToolPicture, 11> toolPictures{{
    {"1", 130, 120, shared::toolTips[0].x, shared::toolTips[0].y, false}, // leaf blower
    {"2", 100, 140, shared::toolTips[1].x, shared::toolTips[1].y, true},  // foam bottle
    {"3", 110, 175, shared::toolTips[2].x, shared::toolTips[2].y, true},  // shower
    {"4", 110, 90, shared::toolTips[3].x, shared::toolTips[3].y, true},   // mud sponge
    {"5", 60, 160, shared::toolTips[4].x, shared::toolTips[4].y,
     true}, // eye-drop bottle (its tip is the nozzle's end)
    {"6", 180, 100, shared::toolTips[5].x, shared::toolTips[5].y, true},     // toothbrush
    {"7", 120, 140, shared::toolTips[6].x, shared::toolTips[6].y, true},     // paint polisher
    {"8", 120, 170, shared::toolTips[7].x, shared::toolTips[7].y, true},     // tyre pump
    {"9", 90, 170, shared::toolTips[8].x, shared::toolTips[8].y, true},      // tweezers
    {"10", 118, 110, shared::toolTips[9].x, shared::toolTips[9].y, true},    // wheel brush
    {"11", 120, 150, shared::toolTips[10].x, shared::toolTips[10].y, false}, // wax spray
}};

inline constexpr ToolPicture perfumePicture{
    "12", 100, 150, shared::toolTips[11].x, shared::toolTips[11].y, true};
inline constexpr ToolPicture cupPicture{"14", 110, 185, shared::cupTip.x, shared::cupTip.y, true};
inline constexpr double cupRimX = 0, cupRimY = 140;

// The tray: its basin band and the cup's place, in the tray's own coordinates.
inline constexpr int trayWidth = 820, trayHeight = 240;
inline constexpr double basinLeft = 50, basinBottom = 80, basinTop = 140, basinFloor = 95;
inline constexpr double cupPlaceX = 180, cupPlaceY = 140;

} // namespace assetgen
