// The rinse as a child can break it: the tray leaving with the cup, a reset while the car
// gargles, the menu left open over the tray.
#include "game/app/command_line.h"
#include "tests/spa/spa_child.h"
#include "tests/support/device_frames.h"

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

// Brushing zooms onto the mouth, and only a rinse zooms back out: teeth brushed again after
// the sixth task get a cup too, or the car would stay zoomed in for the rest of the visit.
TEST(SpaRinse, BrushingAgainAfterTheRinseBringsACupWhoseRinseZoomsBackOut) {
    SpaVisit v;
    v.passIntro();
    ASSERT_NO_FATAL_FAILURE(brushTeethAndRinse(v));
    ASSERT_TRUE(v.spa->checkList->isDone(6));
    ASSERT_FLOAT_EQ(v.spa->modelLayer->getScale(), v.spa->setup.modelScale);
    const eng::Vec2 home = v.spa->modelLayer->getPosition();
    ASSERT_NO_FATAL_FAILURE(brushTeethAndStartRinse(v));
    EXPECT_FLOAT_EQ(v.spa->modelLayer->getScale(), v.spa->setup.modelScale2);
    v.harness.step(8.5f);
    EXPECT_FLOAT_EQ(v.spa->modelLayer->getScale(), v.spa->setup.modelScale);
    EXPECT_EQ(v.spa->modelLayer->getPosition(), home);
    EXPECT_EQ(cupOnTray(v), nullptr);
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

// The opened menu's buttons stand at the top right, where the tray slides in: the reach for the
// cup must take the cup, not press Home or the sound.
class SpaRinseMenuOpen : public testing::TestWithParam<bwtest::DeviceFrame> {};

TEST_P(SpaRinseMenuOpen, TheCupIsTakenWithTheMenuOpen) {
    const bwtest::DeviceFrame& f = GetParam();
    SpaVisit v({.frame = G::landscapeFrame(f.pixels), .flavour = f.flavour});
    v.passIntro();
    v.scrub(v.tool(1, 7), spaTags::ScratchTeethMask, 8);
    v.harness.step(1);
    ToolLayer* cup = cupOnTray(v);
    ASSERT_NE(cup, nullptr) << "no rinse cup on the tray";
    v.tap(v.centreOf(*v.spa->menu->getChildByTag(MenuLayer::typeMenu)));
    v.harness.step(1);
    ASSERT_TRUE(v.spa->menu->isExpanded);
    const bool muted = G::isSoundMute;
    carryCupToMouth(v, *cup);
    EXPECT_EQ(autoplay::topPopup(), nullptr) << "a menu button took the reach for the cup";
    EXPECT_EQ(G::isSoundMute, muted) << "the reach for the cup pressed the sound";
    v.harness.step(8);
    EXPECT_TRUE(v.spa->checkList->isDone(6));
}

INSTANTIATE_TEST_SUITE_P(PlacementFrames, SpaRinseMenuOpen,
                         testing::ValuesIn(bwtest::placementFrames()), bwtest::deviceFrameName);

} // namespace
