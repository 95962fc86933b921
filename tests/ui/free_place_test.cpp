// The nearest free place for a thing let go: inside the screen, its reach clear of what is
// taken, by the shortest move.
#include "game/ui/free_place.h"

#include <gtest/gtest.h>

namespace {

using eng::Rect;
using eng::Vec2;

const Rect screen{0, 0, 1000, 600};

TEST(FreePlace, TheShortestMoveOffWhatIsTakenAndIntoTheScreen) {
    struct Case {
        const char* name;
        Rect box;
        std::vector<Rect> taken;
        Vec2 move;
    };
    const Rect box{100, 100, 50, 50};
    const Case cases[] = {
        {"free already", box, {{300, 300, 50, 50}}, {0, 0}},
        {"touching is free", box, {{150, 100, 50, 50}}, {0, 0}},
        {"off a button to its nearer side", box, {{90, 130, 100, 100}}, {0, -20}},
        {"past a row of buttons", box, {{80, 80, 40, 200}, {120, 80, 40, 200}}, {60, 0}},
        {"a button at the left edge pushes it right", {0, 100, 50, 50}, {{0, 0, 60, 600}}, {60, 0}},
        {"into the screen first", {-20, -10, 50, 50}, {}, {20, 10}},
        {"into the screen and off a button at the corner",
         {-20, -10, 50, 50},
         {{0, 0, 40, 40}},
         {20, 50}},
        {"nowhere free: into the screen only", {-20, 0, 50, 50}, {screen}, {20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 m = free_place::nearestMove(c.box, c.box, screen, c.taken);
        EXPECT_NEAR(m.x, c.move.x, 1e-3);
        EXPECT_NEAR(m.y, c.move.y, 1e-3);
    }
}

// The reach (a hit area twice the picture) keeps clear; the picture alone keeps in the screen.
TEST(FreePlace, TheReachKeepsClearAndThePictureKeepsInTheScreen) {
    const Rect drawn{0, 100, 40, 40}, reach{-20, 80, 80, 80};
    const Vec2 m = free_place::nearestMove(drawn, reach, screen, {{50, 0, 40, 600}});
    EXPECT_NEAR(m.x, 110, 1e-3) << "10 to the left would clear the reach but hide the picture";
    EXPECT_NEAR(m.y, 0, 1e-3);
}

} // namespace
