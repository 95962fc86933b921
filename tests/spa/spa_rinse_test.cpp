// The rinse as a child can break it: the tray leaving with the cup, a reset while the car
// gargles.
#include "tests/spa/spa_child.h"

namespace {

using namespace spatest;

TEST(SpaRinse, TheCupComesBackAfterTheTrayTookItAway) {
    SpaVisit v;
    v.passIntro();
    ToolLayer& brush = v.tool(1, 7);
    v.scrub(brush, spaTags::ScratchTeethMask, 8);
    v.harness.step(1);
    ASSERT_NE(cupOnTray(v), nullptr);
    v.spa->sendTrayOut(); // as the tweezers do when the tins are in
    v.harness.step(2);
    ASSERT_EQ(cupOnTray(v), nullptr);
    v.scrub(brush, spaTags::ScratchTeethMask, 8);
    v.harness.step(1);
    ToolLayer* cup = cupOnTray(v);
    ASSERT_NE(cup, nullptr) << "the teeth are brushed and there is nothing to rinse with";
    carryCupToMouth(v, *cup);
    v.harness.step(8);
    EXPECT_TRUE(v.spa->checkList->isDone(6));
}

TEST(SpaRinse, AResetWhileTheCarGarglesTicksNothing) {
    SpaVisit v;
    v.passIntro();
    ASSERT_NO_FATAL_FAILURE(brushTeethAndStartRinse(v));
    v.harness.step(2.5f);
    v.spa->onReset();
    v.harness.step(8);
    EXPECT_FALSE(v.spa->checkList->isDone(6));
    EXPECT_TRUE(v.spa->part(spaTags::ScratchYellowteeth)->isVisible());
    EXPECT_EQ(cupOnTray(v), nullptr);
}

} // namespace
