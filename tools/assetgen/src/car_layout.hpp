// Where every part of each car lies, in the model layer's y-up coordinates. The game places
// each part picture by its lower-left corner, so each box below starts at the corner the game
// uses; sizes and inner shapes are the art's own.
#pragma once

#include "canvas.hpp"
#include "palette.hpp"
#include "shared/game_numbers.h"

#include <array>

namespace assetgen {

struct Point {
    double x, y;
};

struct Eye {
    Point centre;
    double rx, ry;
};

// Shares of the dirt and coat layers that the spa's progress bar is tuned to.
using DirtShares = shared::DirtShares;

enum class BodyKind { Bubble, Van, Racer, Jeep };

struct CarLayout {
    int number;
    BodyKind kind;
    Color paint;
    Box body; // corner B
    Box eyes; // corner E: whites, pupils, overlays and eye parts of the faces
    Eye left, right;
    Box mouth; // corner M
    Box teeth; // corner T
    Box dirt;  // corner D: dust, mud, foam, scratched paint
    Box wax;   // corner W
    Box tyre1; // first flat tyre, later the dress-up front wheel
    Box tyre2; // second flat tyre (the far wheel), later the dress-up rear wheel
    Box tyre3; // the third wheel, never flat
    Box wheelDirt;
    Box shadow;
    DirtShares shares;
    // Dress-up pieces at the corners the dress-up places them; glasses sit on the eye box.
    Box hat;
    Box neck;
    Box sticker;
};

inline constexpr double nearWheel = 124;
inline constexpr double farWheel = 100;

// A part's box: its corner as the game places it, and the art's own size.
constexpr Box at(shared::Corner corner, double w, double h) {
    return {corner.x, corner.y, w, h};
}

inline constexpr std::array<CarLayout, shared::carCount> cars{{
    {1,
     BodyKind::Bubble,
     palette::car1,
     at(shared::carCorners[0].body, 650, 430),
     at(shared::carCorners[0].eyes, 240, 160),
     {{462, 424}, 46, 54},
     {{582, 424}, 46, 54},
     at(shared::carCorners[0].mouth, 190, 100),
     at(shared::carCorners[0].teeth, 84, 85),
     at(shared::carCorners[0].dirt, 650, 430),
     at(shared::carCorners[0].wax, 650, 430),
     at(shared::carCorners[0].tyre1, nearWheel, nearWheel),
     at(shared::carCorners[0].tyre2, farWheel, farWheel),
     at(shared::carCorners[0].tyre3, nearWheel, nearWheel),
     at(shared::carCorners[0].wheelDirt, 570, 170),
     {160, 88, 660, 130},
     shared::dirtShares[0],
     at(shared::dressCorners[0].hat, 300, 150),
     at(shared::dressCorners[0].neck, 180, 80),
     at(shared::dressCorners[0].sticker, 140, 110)},
    {2,
     BodyKind::Van,
     palette::car2,
     at(shared::carCorners[1].body, 580, 530),
     at(shared::carCorners[1].eyes, 250, 170),
     {{438, 520}, 48, 58},
     {{560, 520}, 48, 58},
     at(shared::carCorners[1].mouth, 170, 100),
     at(shared::carCorners[1].teeth, 84, 64),
     at(shared::carCorners[1].dirt, 532, 494),
     at(shared::carCorners[1].wax, 600, 524),
     at(shared::carCorners[1].tyre1, nearWheel, nearWheel),
     at(shared::carCorners[1].tyre2, farWheel, farWheel),
     at(shared::carCorners[1].tyre3, nearWheel, nearWheel),
     at(shared::carCorners[1].wheelDirt, 520, 160),
     {160, 88, 660, 130},
     shared::dirtShares[1],
     at(shared::dressCorners[1].hat, 220, 100),
     at(shared::dressCorners[1].neck, 170, 80),
     at(shared::dressCorners[1].sticker, 130, 120)},
    {3,
     BodyKind::Racer,
     palette::car3,
     at(shared::carCorners[2].body, 690, 500),
     at(shared::carCorners[2].eyes, 230, 130),
     {{610, 490}, 46, 46},
     {{724, 490}, 46, 46},
     at(shared::carCorners[2].mouth, 190, 100),
     at(shared::carCorners[2].teeth, 84, 74),
     at(shared::carCorners[2].dirt, 690, 500),
     at(shared::carCorners[2].wax, 690, 500),
     at(shared::carCorners[2].tyre1, nearWheel, nearWheel),
     at(shared::carCorners[2].tyre2, farWheel, farWheel),
     at(shared::carCorners[2].tyre3, nearWheel, nearWheel),
     at(shared::carCorners[2].wheelDirt, 560, 160),
     {160, 88, 660, 130},
     shared::dirtShares[2],
     at(shared::dressCorners[2].hat, 300, 150),
     at(shared::dressCorners[2].neck, 190, 80),
     at(shared::dressCorners[2].sticker, 130, 110)},
    {4,
     BodyKind::Jeep,
     palette::car4,
     at(shared::carCorners[3].body, 660, 480),
     at(shared::carCorners[3].eyes, 230, 150),
     {{506, 514}, 46, 52},
     {{616, 514}, 46, 52},
     at(shared::carCorners[3].mouth, 170, 100),
     at(shared::carCorners[3].teeth, 84, 95),
     at(shared::carCorners[3].dirt, 660, 480),
     at(shared::carCorners[3].wax, 660, 480),
     at(shared::carCorners[3].tyre1, nearWheel, nearWheel),
     at(shared::carCorners[3].tyre2, farWheel, farWheel),
     at(shared::carCorners[3].tyre3, nearWheel, nearWheel),
     at(shared::carCorners[3].wheelDirt, 580, 170),
     {160, 88, 660, 130},
     shared::dirtShares[3],
     at(shared::dressCorners[3].hat, 300, 150),
     at(shared::dressCorners[3].neck, 170, 80),
     at(shared::dressCorners[3].sticker, 130, 100)},
}};

// The brow that juts over the racer's eyes.
inline constexpr Box racerBrow{461, 529, 340, 110};

inline Point centreOf(const Box& b) {
    return {b.x + b.w / 2, b.y + b.h / 2};
}

} // namespace assetgen
