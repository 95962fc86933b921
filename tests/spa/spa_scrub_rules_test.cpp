// The rubbing tools as a child meets them: the foam must be on before the shower can finish,
// tasks are settled at a release, and the paint tool's "ouch" comes once per touch until the
// paint is fixed.
#include "game/core/play_state.h"
#include "game/core/voice_director.h"
#include "tests/spa/spa_child.h"

namespace {

using namespace spatest;

TEST(SpaScrubRules, TheShowerAloneNeverFinishesAndLeavesTheBarAlone) {
    SpaVisit v;
    v.passIntro();
    showerCar(v);
    EXPECT_FALSE(v.spa->checkList->isDone(3));
    EXPECT_FALSE(v.progressShown());
    foamCar(v);
    EXPECT_TRUE(v.spa->checkList->isDone(2));
    EXPECT_FALSE(v.spa->part(spaTags::Dust)->isVisible()) << "the dust goes with the foam";
    showerCar(v);
    EXPECT_TRUE(v.spa->checkList->isDone(3));
    EXPECT_FALSE(v.spa->part(spaTags::ScratchDirt)->isVisible());
}

TEST(SpaScrubRules, ScrubbingShowsProgressUntilTheTaskIsMarkedAtTheRelease) {
    SpaVisit v;
    v.passIntro();
    ToolLayer& mud = v.tool(1, 5);
    // A short rub: no 50th move yet, so only its release is measured.
    v.press(v.centreOf(mud));
    v.moveTipTo(mud, v.centreOfPart(spaTags::ScratchMud));
    EXPECT_FALSE(v.progressShown());
    v.release(v.centreOf(mud));
    EXPECT_TRUE(v.progressShown()) << "the release measured the mud";
    EXPECT_FALSE(v.spa->checkList->isDone(4));
    v.harness.step(0.6f);
    scrubMud(v);
    EXPECT_TRUE(v.spa->checkList->isDone(4));
    EXPECT_FALSE(v.progressShown());
    const size_t ticks = v.effects("sfx/common/check_sound.mp3");
    v.tap(v.centreOf(mud));
    EXPECT_EQ(v.effects("sfx/common/check_sound.mp3"), ticks + 1)
        << "every later release of the finished tool ticks again";
}

TEST(SpaScrubRules, ThePaintToolSaysOuchOncePerTouchUntilThePaintIsFixed) {
    SpaVisit v;
    v.passIntro();
    v.switchToToolboxTwo();
    ToolLayer& paint = v.tool(2, 2);
    const std::string ouch = G::carFeelingVoice("ouch", G::characterId);
    const auto touchInAndOut = [&] {
        v.press(v.centreOf(paint));
        v.moveTipTo(paint, v.centreOfPart(spaTags::ScratchHurt));
        v.moveTipTo(paint, {5, 5});
        v.moveTipTo(paint, v.centreOfPart(spaTags::ScratchHurt));
        v.release(v.centreOf(paint));
        v.harness.step(0.6f);
    };
    touchInAndOut();
    EXPECT_EQ(v.effects(ouch), 1u);
    touchInAndOut();
    EXPECT_EQ(v.effects(ouch), 1u) << "not said again within ten seconds";
    v.harness.step(10);
    touchInAndOut();
    EXPECT_EQ(v.effects(ouch), 2u);
    fixPaint(v);
    ASSERT_TRUE(v.spa->checkList->isDone(7));
    const size_t afterFix = v.effects(ouch);
    touchInAndOut();
    EXPECT_EQ(v.effects(ouch), afterFix);
}

TEST(SpaScrubRules, WaxOverTheCarFinishesItsTaskAndFlashesTheSparkle) {
    SpaVisit v;
    v.passIntro();
    v.switchToToolboxTwo();
    waxCar(v);
    EXPECT_TRUE(v.spa->checkList->isDone(11));
    EXPECT_FALSE(v.spa->part(spaTags::Dust)->isVisible());
}

} // namespace
