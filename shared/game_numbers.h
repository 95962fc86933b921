#pragma once
// Numbers the game and the asset generator must agree on: how many cars there are, where each
// part of a car lies, the shares of the dirt layers the spa's progress is measured from, where
// each spa tool works and the dress-up's categories. Both build from this one file, so the
// art and the rules cannot drift apart. Plain numbers only: no engine or drawing types.
#include <array>

namespace shared {

struct Corner {
    double x, y;
};

inline constexpr int carCount = 4;

// Lower-left corners of each car's part pictures in the model layer (y up).
struct CarCorners {
    Corner body, eyes, mouth, teeth, dirt, wax;
    Corner tyre1, tyre2, tyre3; // the two that go flat, then the third wheel
    Corner wheelDirt;
};

inline constexpr std::array<CarCorners, carCount> carCorners{{
    {{156, 151},
     {402, 358},
     {535, 182},
     {593, 171},
     {156, 151},
     {156, 151},
     {356, 117},
     {219, 189},
     {656, 153},
     {230, 122}},
    {{212, 201},
     {374, 447},
     {557, 253},
     {570, 263},
     {260, 237},
     {193, 207},
     {376, 146},
     {223, 202},
     {593, 173},
     {219, 156}},
    {{156, 151},
     {553, 436},
     {614, 189},
     {656, 189},
     {156, 151},
     {156, 151},
     {395, 138},
     {257, 195},
     {663, 156},
     {260, 138}},
    {{156, 151},
     {446, 452},
     {568, 225},
     {593, 204},
     {156, 151},
     {156, 151},
     {364, 122},
     {226, 202},
     {674, 144},
     {235, 134}},
}};

// Where the five leaves and the five tins lie on each car's paint (lower-left corners in the
// model layer); the first of each is the one the rest of the game names. Each car's body has
// its own outline, so one spread for all would leave tins hanging in the air beside the racer.
// No tin lies under a leaf: a child looks for every one of them.
inline constexpr int itemsOnCar = 5;
using ItemCorners = std::array<Corner, itemsOnCar>;

inline constexpr std::array<ItemCorners, carCount> leafCorners{{
    {{{622, 385}, {176, 271}, {356, 491}, {416, 231}, {716, 251}}},
    {{{607, 471}, {232, 261}, {252, 611}, {492, 221}, {492, 611}}},
    {{{657, 394}, {176, 251}, {456, 211}, {456, 431}, {316, 331}}},
    {{{628, 476}, {176, 231}, {476, 211}, {736, 231}, {416, 551}}},
}};
inline constexpr std::array<ItemCorners, carCount> tinCorners{{
    {{{736, 377}, {196, 321}, {416, 511}, {476, 231}, {596, 491}}},
    {{{628, 522}, {227, 311}, {317, 600}, {507, 276}, {732, 281}}},
    {{{733, 604}, {171, 301}, {556, 211}, {496, 471}, {776, 351}}},
    {{{676, 418}, {171, 281}, {496, 261}, {416, 386}, {756, 281}}},
}};

// Transparent shares of each car's untouched layers: the spa's progress starts from them and
// the generator draws the dirt to measure them.
struct DirtShares {
    double mudClear;    // mud
    double wheelsClear; // wheel dirt
    double paintClear;  // scratched paint
    double showerBase;  // foam: its opaque share is 1 - this
    double waxSpan;     // the wax coat's share to cover; the coat picture covers a little more
};

inline constexpr std::array<DirtShares, carCount> dirtShares{{
    {0.951, 0.949, 0.955, 0.92, 0.061},
    {0.951, 0.943, 0.945, 0.866, 0.1},
    {0.951, 0.943, 0.945, 0.916, 0.04},
    {0.951, 0.942, 0.945, 0.918, 0.044},
}};

// Where each spa tool works, in its picture's own y-up coordinates from the lower-left corner:
// entry n - 1 for tool n's picture (1 to 12) in the spa's toolbox folder. The leaf blower and the
// wax spray work a little ahead of their pictures.
inline constexpr std::array<Corner, 12> toolTips{{
    {0, -80},   // 1 leaf blower
    {50, 70},   // 2 foam bottle
    {54, 146},  // 3 shower
    {55, 45},   // 4 mud sponge
    {30, 0},    // 5 eye-drop bottle: the nozzle's end
    {5, 85},    // 6 toothbrush
    {40, 55},   // 7 paint polisher
    {15, 25},   // 8 tyre pump
    {31, 34},   // 9 tweezers
    {59, 55},   // 10 wheel brush
    {-10, 100}, // 11 wax spray
    {68, 135},  // 12 perfume
}};
// The rinse cup (picture 14).
inline constexpr Corner cupTip{50, 170};

// The dress-up: its categories (wheels, stickers, hats, glasses, neck pieces, decorations
// beside the car) and the items in each.
inline constexpr int dressCategoryCount = 6;
inline constexpr int dressItemsPerCategory = 4;

// Lower-left corners of the pieces only the dress-up puts on a car (glasses sit on the eyes).
struct DressCorners {
    Corner hat, neck, sticker;
};

inline constexpr std::array<DressCorners, carCount> dressCorners{{
    {{370, 540}, {540, 120}, {200, 250}},
    {{390, 688}, {560, 190}, {236, 290}},
    {{540, 598}, {610, 126}, {250, 210}},
    {{420, 590}, {570, 160}, {270, 230}},
}};

// Where each decoration beside the car stands, the same beside every car.
inline constexpr std::array<Corner, dressItemsPerCategory> besideCorners{{
    {761, 135},
    {221, 132},
    {649, 85},
    {374, 73},
}};

} // namespace shared
