// The desktop player has no advert service: its screens change as soon as they are ready, and
// no placeholder strip covers the top of them unless asked for.
#include "engine/director.h"
#include "game/core/run_settings.h"
#include "game/scenes/scene_characters.h"
#include "game/scenes/scene_characters2.h"
#include "game/scenes/scene_home.h"
#include "game/scenes/scene_loading.h"
#include "game/spa/spa_scene.h"
#include "tests/scenes/flow_helpers.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using bwtest::GameHarness;

bool onCars(const GameHarness& g) {
    return g.find({-1, scene_characters::tagCarLayer}) != nullptr;
}
bool onScenes(const GameHarness& g) {
    return g.find({-1, scene_characters2::tagItemLayer}) != nullptr;
}
bool inSpa(const GameHarness& g) {
    return dynamic_cast<SpaScene*>(bwtest::rootLayer(g)) != nullptr;
}

// Seconds from a tap on the node at `path` until `arrived` holds (-1: not within 10 s).
double secondsAfterTap(GameHarness& game, std::initializer_list<int> path,
                       bool (*arrived)(const GameHarness&)) {
    game.tap(bwtest::centreOf(*game.find(path)));
    return bwtest::stepUntil(
        game, [&] { return arrived(game); }, 10);
}

TEST(DesktopHandOver, PlayAndPlaceLeadOnWithoutAnAdvertWait) {
    GameHarness game{{.flavour = G::Flavour::Desktop}};
    eng::Node* play = game.find({-1, scene_home::tagPlayButton});
    game.tap(bwtest::centreOf(*play));
    game.step(1.0f / 60);
    // The tap shows at once, though the next screen comes a second later.
    EXPECT_EQ(play->getColor(), eng::Color3B::GRAY);
    const double toCars = 1.0 / 60 + bwtest::stepUntil(
                                         game, [&] { return onCars(game); }, 10);
    std::printf("play -> car selection: %.2f s\n", toCars);
    // The play button's own second, then the bar's half second.
    EXPECT_GE(toCars, 1.4);
    EXPECT_LE(toCars, 1.7);
    game.tap(bwtest::centreOf(
        *game.find({-1, scene_characters::tagCarLayer, scene_characters::tagFirstCar})));
    ASSERT_GE(bwtest::stepUntil(
                  game, [&] { return onScenes(game); }, 5),
              0);
    // The screens that show a banner elsewhere leave the desktop's top edge to the game.
    game.step(0.25f);
    EXPECT_EQ(game.find({-1, 99999}), nullptr);
    const eng::Image frame = game.render();
    for (int x = 0; x < frame.width; x += frame.width / 8) {
        const uint8_t* p = frame.pixel(x, 5);
        EXPECT_FALSE(p[0] > 240 && p[1] < 15 && p[2] < 15) << "red at x " << x;
    }
    const double toSpa = secondsAfterTap(
        game, {-1, scene_characters2::tagItemLayer, scene_characters2::tagFirstPicture}, inSpa);
    std::printf("place -> spa: %.2f s\n", toSpa);
    // The scene selection's three seconds, then the bar's half second.
    EXPECT_GE(toSpa, 3.4);
    EXPECT_LE(toSpa, 3.7); // each screen change takes effect a frame later
}

} // namespace
