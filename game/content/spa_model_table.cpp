/*
 * Turns a car number into the pictures, corners, draw order and tags from which the spa scene
 * builds that car. Corners shared with other code are copied at compile time into one table per
 * part, indexed by car from 0, while the public functions take cars from 1. Each public function
 * that takes a car passes it through validCar before using it in an index or a file name, so an
 * unknown car gives car 1's data throughout. Item names are filled in two stages: the car number
 * here, the item number later by itemName.
 */
#include "game/content/spa_model_table.h"

#include "game/content/spa_setup.h"
#include "game/content/spa_tags.h"
#include "shared/game_numbers.h"

#include <array>
#include <cstdio>

namespace spa_model {

namespace {

using eng::Vec2;
using PerCar = std::array<Vec2, shared::carCount>;

// One part's corner on every car, as the art is drawn.
constexpr PerCar cornersOf(shared::Corner shared::CarCorners::*part) {
    // Taking the part as a member pointer lets one loop serve all the parts. It runs at compile
    // time, so the tables need no set-up and do not depend on the order of static initialisation.
    PerCar out{};
    for (int car = 0; car < shared::carCount; ++car) {
        const shared::Corner c = shared::carCorners[size_t(car)].*part;
        out[size_t(car)] = {float(c.x), float(c.y)};
    }
    return out;
}

// Body, eyes, mouth, dust, wax and teeth corners by car.
constexpr PerCar B = cornersOf(&shared::CarCorners::body);
constexpr PerCar E = cornersOf(&shared::CarCorners::eyes);
constexpr PerCar M = cornersOf(&shared::CarCorners::mouth);
constexpr PerCar D = cornersOf(&shared::CarCorners::dirt);
constexpr PerCar W = cornersOf(&shared::CarCorners::wax);
constexpr PerCar T = cornersOf(&shared::CarCorners::teeth);
constexpr PerCar tyre1 = cornersOf(&shared::CarCorners::tyre1);
constexpr PerCar tyre2 = cornersOf(&shared::CarCorners::tyre2);
constexpr PerCar tyre3 = cornersOf(&shared::CarCorners::tyre3);
constexpr PerCar wheelDirt = cornersOf(&shared::CarCorners::wheelDirt);
// Unlike the tables above, these are offsets and not corners, written by hand in car order: car 2
// has {-40, -32} for its first tyre. A new car needs an entry in both.
constexpr PerCar valve1 = {{{-55, -55}, {-40, -32}, {-44, -42}, {-63, -44}}};
constexpr PerCar valve2 = {{{-44, -38}, {-17, -44}, {-30, -40}, {-41, -47}}};

// The pattern is a printf format and may use the car number as its one %d; a literal %d for later
// has to be written %%d. A result longer than 159 characters is cut off without notice.
std::string carAsset(int car, const char* pattern) {
    char buf[160];
    std::snprintf(buf, sizeof buf, pattern, car);
    return buf;
}

// Does no range check: car 0 would wrap to a huge index, so callers run validCar first.
Vec2 at(const PerCar& points, int car) {
    return points[size_t(car - 1)];
}

} // namespace

std::vector<Part> modelParts(int car) {
    car = spa_setup::validCar(car);
    const auto a = [car](const char* pattern) { return carAsset(car, pattern); };
    // Pictures that belong to the eyes share e and those of the mouth share m, so swapping one for
    // another keeps its place. An expression is two pictures, mouth and eyes, under two tags, and
    // both must be switched together.
    const Vec2 e = at(E, car), m = at(M, car);
    // The body has z 1, so the eye whites, the pupil and the tyres lie behind it, and the faces at
    // z 3 in front. The default face starts visible; laugh, hate and both closed-eye parts start
    // hidden. The brow is in the list for every car but shown on car 3 alone.
    return {
        {at(B, car), 1, spaTags::Model, a("model/car%d/car.png")},
        {{160, 88}, 0, spaTags::GroundShadow, a("model/car%d/projection.png")},
        {{461, 529}, 5, spaTags::Brow, "model/car3/projecting brow.png", car == 3},
        {e, -2, spaTags::EyeWhites, a("model/car%d/whites.png")},
        {e, -1, spaTags::DirtyEarsL, a("model/car%d/with state.png")},
        {e, 0, spaTags::pupilla, a("model/car%d/pupilla.png")},
        {e, 4, spaTags::blinkEye, a("model/car%d/blink/2.png"), false},
        {e, 4, spaTags::ClosedEye, a("model/car%d/blink/2.png"), false},
        {m, 3, spaTags::FaceExpressionDefault, a("model/car%d/the default smile1.png")},
        {e, 3, spaTags::FaceExpressionDefault1, a("model/car%d/the default smile2.png")},
        {m, 3, spaTags::FaceExpressionLaugh, a("model/car%d/laugh1.png"), false},
        {e, 3, spaTags::FaceExpressionLaugh1, a("model/car%d/laugh2.png"), false},
        {m, 3, spaTags::FaceExpressionHate, a("model/car%d/doesn't like expression1.png"), false},
        {e, 3, spaTags::FaceExpressionHate1, a("model/car%d/doesn't like expression2.png"), false},
        {at(D, car), 12, spaTags::Dust, a("model/car%d/spa/dirt.png")},
        {at(W, car), 12, spaTags::Wax, a("model/car%d/spa/wax/1.png")},
        {{0, 0}, 25, spaTags::Broom, "spa/toolbox/broom.png", false}, // corner set by the scene
        {at(tyre1, car), 0, spaTags::tyre[0], flatTyre(car, 1)},
        {at(tyre2, car), 0, spaTags::tyre[1], flatTyre(car, 2)},
        {at(tyre3, car), 0, spaTags::tyre[2], a("model/car%d/dressup/wheels/3.png")},
    };
}

// The foam, the teeth bubbles and the second wax picture start empty and are painted in; the other
// four start whole and are erased. The foam and wax have z 14, above the Dust and Wax pictures at
// 12, and reuse their corners so that the layers line up.
std::vector<ScratchDataRow> aCarScratchData(int car) {
    car = spa_setup::validCar(car);
    const auto a = [car](const char* pattern) { return carAsset(car, pattern); };
    const Vec2 d = at(D, car), t = at(T, car), w = at(W, car), wd = at(wheelDirt, car);
    return {
        {a("model/car%d/spa/mud  foam.png"), false, d.x, d.y, 14, spaTags::ScratchDirt},
        {a("model/car%d/spa/mud.png"), true, d.x, d.y, 9, spaTags::ScratchMud},
        {a("model/car%d/spa/the wheels of dirt.png"), true, wd.x, wd.y, 9, spaTags::ScratchWheels},
        {a("model/car%d/spa/paint.png"), true, d.x, d.y, 9, spaTags::ScratchHurt},
        {a("model/car%d/spa/yellow teeth.png"), true, t.x, t.y, 0, spaTags::ScratchYellowteeth},
        {a("model/car%d/spa/yellow teeth bubble.png"), false, t.x, t.y, 9,
         spaTags::ScratchTeethMask},
        {a("model/car%d/spa/wax/2.png"), false, w.x, w.y, 14, spaTags::ScratchWax},
    };
}

// Leaves come from one sheet per car, with frames named by item number. Leaf 3 has tag 1003, frame
// 3.png and corner xy[2], so the order of the corner table matters, and it must hold as many
// corners as cout says.
ItemSet leafSet(int car) {
    car = spa_setup::validCar(car);
    ItemSet s{1000,
              shared::itemsOnCar,
              20,
              carAsset(car, "model/car%d/spa/leaf/leaflist.png"),
              carAsset(car, "model/car%d/spa/leaf/leaflist.plist"),
              "%d.png",
              {}};
    for (const shared::Corner corner : shared::leafCorners[size_t(car - 1)])
        s.xy.push_back({float(corner.x), float(corner.y)});
    return s;
}

ItemSet tinSet(int car) {
    car = spa_setup::validCar(car);
    // The doubled percent sign survives carAsset as %d: car 2 gives model/car2/spa/tin/%d.png, and
    // itemName then makes tin 5 model/car2/spa/tin/5.png. Tags start above 1200, apart from the
    // leaves as long as a car has no more than 200 of them.
    ItemSet s{1200, shared::itemsOnCar, 20, carAsset(car, "model/car%d/spa/tin/%%d.png"), "", "",
              {}};
    for (const shared::Corner corner : shared::tinCorners[size_t(car - 1)])
        s.xy.push_back({float(corner.x), float(corner.y)});
    return s;
}

// Replaces each %d by plain text search, not by printf, so any other percent sign is copied as it
// stands, even at the end of the pattern.
std::string itemName(const std::string& pattern, int item) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd') {
            out += std::to_string(item);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

CarPoints carPoints(int car) {
    car = spa_setup::validCar(car);
    return {at(valve1, car), at(valve2, car)};
}

// The steps follow on from flatTyre's picture 1: for car 2, tyre 1 they are 1-2.png, 1-3.png and
// then model/car2/dressup/wheels/1/1.png. The tyre number is not checked; modelParts uses flat
// pictures for tyres 1 and 2, while the third starts with its dress-up wheel.
std::vector<std::string> tyreSteps(int car, int tyre) {
    car = spa_setup::validCar(car);
    char a[96], b[96], c[96];
    std::snprintf(a, sizeof a, "model/car%d/spa/no gas wheel/%d-2.png", car, tyre);
    std::snprintf(b, sizeof b, "model/car%d/spa/no gas wheel/%d-3.png", car, tyre);
    std::snprintf(c, sizeof c, "model/car%d/dressup/wheels/%d/1.png", car, tyre);
    return {a, b, c};
}

std::string flatTyre(int car, int tyre) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "model/car%d/spa/no gas wheel/%d-1.png",
                  spa_setup::validCar(car), tyre);
    return buf;
}

} // namespace spa_model
