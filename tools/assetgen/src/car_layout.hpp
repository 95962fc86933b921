// Where every part of each car lies, in the model layer's y-up coordinates. The game places
// each part picture by its lower-left corner, so each box below starts at the corner the game
// uses; sizes and inner shapes are the art's own.
#pragma once

#include "canvas.hpp"
#include "palette.hpp"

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
struct DirtShares {
    double mudClear;    // untouched mud: transparent share
    double wheelsClear; // untouched wheel dirt: transparent share
    double paintClear;  // untouched scratched paint: transparent share
    double showerBase;  // foam picture: opaque share is 1 - this
    double waxSpan;     // wax coat must cover well more than this
};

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
    Point leaf1; // corner of the first leaf
    Point tin1;  // corner of the first tin
    DirtShares shares;
    // Dress-up pieces; glasses sit on the eye box.
    Box hat;
    Box neck;
    Box sticker;
};

inline constexpr double nearWheel = 124;
inline constexpr double farWheel = 100;

inline constexpr std::array<CarLayout, 4> cars{{
    {1,
     BodyKind::Bubble,
     palette::car1,
     {156, 151, 650, 430},
     {402, 358, 240, 160},
     {{462, 424}, 46, 54},
     {{582, 424}, 46, 54},
     {535, 182, 190, 100},
     {593, 171, 84, 85},
     {156, 151, 650, 430},
     {156, 151, 650, 430},
     {356, 117, nearWheel, nearWheel},
     {219, 189, farWheel, farWheel},
     {656, 153, nearWheel, nearWheel},
     {230, 122, 570, 170},
     {160, 88, 660, 130},
     {622, 385},
     {736, 377},
     {0.951, 0.949, 0.981, 0.92, 0.061},
     {370, 540, 300, 150},
     {540, 120, 180, 80},
     {200, 250, 140, 110}},
    {2,
     BodyKind::Van,
     palette::car2,
     {212, 201, 580, 530},
     {374, 447, 250, 170},
     {{438, 520}, 48, 58},
     {{560, 520}, 48, 58},
     {557, 253, 170, 100},
     {570, 263, 84, 64},
     {260, 237, 532, 494},
     {193, 207, 600, 524},
     {376, 146, nearWheel, nearWheel},
     {223, 202, farWheel, farWheel},
     {593, 173, nearWheel, nearWheel},
     {219, 156, 520, 160},
     {160, 88, 660, 130},
     {607, 471},
     {613, 472},
     {0.951, 0.943, 0.968, 0.866, 0.1},
     {390, 688, 220, 100},
     {560, 190, 170, 80},
     {236, 290, 130, 120}},
    {3,
     BodyKind::Racer,
     palette::car3,
     {156, 151, 690, 500},
     {553, 436, 230, 130},
     {{610, 490}, 46, 46},
     {{724, 490}, 46, 46},
     {614, 189, 190, 100},
     {656, 189, 84, 74},
     {156, 151, 690, 500},
     {156, 151, 690, 500},
     {395, 138, nearWheel, nearWheel},
     {257, 195, farWheel, farWheel},
     {663, 156, nearWheel, nearWheel},
     {260, 138, 560, 160},
     {160, 88, 660, 130},
     {657, 394},
     {733, 604},
     {0.951, 0.943, 0.979, 0.916, 0.04},
     {540, 598, 300, 150},
     {610, 126, 190, 80},
     {250, 210, 130, 110}},
    {4,
     BodyKind::Jeep,
     palette::car4,
     {156, 151, 660, 480},
     {446, 452, 230, 150},
     {{506, 514}, 46, 52},
     {{616, 514}, 46, 52},
     {568, 225, 170, 100},
     {593, 204, 84, 95},
     {156, 151, 660, 480},
     {156, 151, 660, 480},
     {364, 122, nearWheel, nearWheel},
     {226, 202, farWheel, farWheel},
     {674, 144, nearWheel, nearWheel},
     {235, 134, 580, 170},
     {160, 88, 660, 130},
     {628, 476},
     {661, 463},
     {0.951, 0.942, 0.979, 0.918, 0.044},
     {420, 590, 300, 150},
     {570, 160, 170, 80},
     {270, 230, 130, 100}},
}};

// The brow that juts over the racer's eyes.
inline constexpr Box racerBrow{461, 529, 340, 110};

inline Point centreOf(const Box& b) {
    return {b.x + b.w / 2, b.y + b.h / 2};
}

} // namespace assetgen
