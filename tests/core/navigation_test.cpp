// Screens move on by name: every name the game uses makes its scene, and the loading route
// ends on the named screen.
#include "game/core/navigation.h"
#include "game/scenes/scene_home.h"
#include "game/scenes/scene_loading.h"
#include "tests/scenes/flow_helpers.h"

#include <gtest/gtest.h>

namespace {

using bwtest::GameHarness;
using G::Screen;

TEST(Navigation, EveryScreenMakesAScene) {
    GameHarness game;
    for (Screen screen :
         {Screen::Home, Screen::CarSelection, Screen::SceneSelection, Screen::Spa, Screen::Dress})
        EXPECT_NE(G::makeScreen(screen), nullptr) << static_cast<int>(screen);
}

TEST(Navigation, TheLoadingRouteEndsOnTheNamedScreen) {
    GameHarness game;
    G::goTo(Screen::Home, G::Loading{});
    game.step(0.1f);
    EXPECT_NE(game.find({-1, scene_loading::tagBarFrame}), nullptr);
    EXPECT_TRUE(game.stepUntil([&] { return game.find({-1, scene_home::tagPlayButton}); }, 10));
}

} // namespace
