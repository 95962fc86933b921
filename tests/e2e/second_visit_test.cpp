// In a window the game plays itself visit after visit in one run: a second visit starts from
// the title screen the first one came back to, with the first one's progress remembered.
#include "tests/e2e/visit_run.h"

#include <gtest/gtest.h>

namespace {

TEST(AutoplaySecondVisit, StartsWhereTheFirstEndedAndPlaysThrough) {
    e2etest::VisitRun run({.flavour = G::Flavour::IOS, .frame = {1136, 640}},
                          {.spaCar = 2, .spaSetting = 3, .dressCar = 4});
    run.play(400);
    ASSERT_TRUE(run.player.finished());
    ASSERT_EQ(run.player.failure(), "");
    // Back at the title, the pictures held are the title's and what it may show next; a
    // second visit must not leave more behind than the first.
    const size_t picturesAfterFirst = eng::Director::getInstance().getTextureCache().count();
    autoplay::Player second({.spaCar = 2, .spaSetting = 1, .dressCar = 1});
    const double end = eng::Director::getInstance().now() + 400;
    while (!second.finished() && eng::Director::getInstance().now() < end) {
        run.game.step(1.0f / 30, 1.0f / 30);
        second.tick();
    }
    EXPECT_TRUE(second.finished());
    EXPECT_EQ(second.failure(), "");
    EXPECT_LE(eng::Director::getInstance().getTextureCache().count(), picturesAfterFirst);
    EXPECT_TRUE(eng::Director::getInstance().getUserDefaults().getBoolForKey("2-3"));
    EXPECT_TRUE(eng::Director::getInstance().getUserDefaults().getBoolForKey("2-1"));
}

} // namespace
