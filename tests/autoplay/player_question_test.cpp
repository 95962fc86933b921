// A question over the screen that the scripted child did not ask (the other child pressed
// Home, the back key asked to quit) is answered by staying, and the visit goes on.
#include "game/autoplay/player.h"
#include "game/core/utils.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

namespace {

TEST(AutoplayQuestions, AStrayQuestionIsAnsweredByStayingAndTheVisitGoesOn) {
    struct Case {
        const char* yes;
        const char* stay;
    };
    for (const Case c : {Case{"Yes", "Cancel"}, Case{"Yes", "No"}}) {
        bwtest::GameHarness game({.programServices = true});
        std::string answer;
        Utils::sharedUtils()->startAlertView("", "Are you sure?", c.yes, c.stay,
                                             [&answer](const std::string& a) { answer = a; });
        autoplay::Player player({});
        const bool cars = game.stepUntil(
            [&player] {
                player.tick();
                return autoplay::currentScreen() == autoplay::Screen::Cars;
            },
            30, 1.0f / 30);
        EXPECT_EQ(answer, "alertViewNo") << c.stay;
        EXPECT_TRUE(cars) << c.stay << ": " << player.failure();
    }
}

} // namespace
