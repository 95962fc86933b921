// A visit the player cannot carry on stops with the step it failed and the screen it was on.
#include "engine/director.h"
#include "game/autoplay/player.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

namespace {

// Steps the game and then ticks the player until the visit finishes or the time runs out on the
// director's clock. It returns either way, so each test first asserts finished() to tell a stopped
// visit from a timeout, and then reads the failure text.
void playFor(bwtest::GameHarness& game, autoplay::Player& player, double seconds) {
    const double end = eng::Director::getInstance().now() + seconds;
    while (!player.finished() && eng::Director::getInstance().now() < end) {
        game.step(1.0f / 30, 1.0f / 30);
        player.tick();
    }
}

TEST(AutoplayFailure, AScreenThatNeverComesStopsTheVisitSayingWhich) {
    bwtest::GameHarness game;
    game.runBareScene();
    // The bare scene offers no home screen, so even a default plan cannot begin.
    autoplay::Player player({});
    playFor(game, player, 30);
    ASSERT_TRUE(player.finished());
    EXPECT_EQ(player.failure(), "none: the home never came");
    EXPECT_EQ(game.logCount("autoplay: stopped on the none: the home never came"), 1u);
    EXPECT_TRUE(player.screensSeen().empty());
}

TEST(AutoplayFailure, ACarThatIsNotThereIsNamed) {
    bwtest::GameHarness game;
    autoplay::Player player({.spaCar = 7});
    playFor(game, player, 60);
    ASSERT_TRUE(player.finished());
    EXPECT_EQ(player.failure(), "car selection: no car 7 to tap");
}

} // namespace
