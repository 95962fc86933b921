// Teeth, eye drops, tyre pump and perfume: the rules a child meets with the tools that are
// tapped or carried to the car.
#include "tests/spa/spa_child.h"

namespace {

using namespace spatest;

// One brush makes all three strokes. The tray is looked at after a bare touch and after a full
// scrub, so the same tool must fail first and then succeed.
TEST(SpaTapRules, TheCupComesOnlyAfterAStrokeThatLeftEnoughToothpaste) {
    SpaVisit v;
    v.passIntro();
    ToolLayer& brush = v.tool(1, 7);
    v.press(v.centreOf(brush));
    v.moveTipTo(brush, v.centreOfPart(spaTags::ScratchTeethMask));
    // The brush was gripped at its centre, so the finger is wherever the centre has come to;
    // moveTipTo set the tip, not the centre, on the teeth.
    v.release(v.centreOf(brush));
    v.harness.step(1);
    EXPECT_EQ(cupOnTray(v), nullptr) << "a dab leaves most of the teeth bare";
    EXPECT_EQ(v.spa->modelLayer->getScale(), v.spa->setup.modelScale2) << "the view stays close";
    v.scrub(brush, spaTags::ScratchTeethMask, 8);
    EXPECT_NE(cupOnTray(v), nullptr);
    v.scrub(brush, spaTags::ScratchTeethMask, 8);
    // The dab and the two scrubs make 3; the rinse test, with a single scrub, ends on 1.
    EXPECT_EQ(v.spa->state.didEveryBrushClean, 3) << "a second good stroke brings no second cup";
}

TEST(SpaTapRules, TheRinseDrinksGarglesSpitsAndZoomsBack) {
    SpaVisit v;
    v.passIntro();
    v.scrub(v.tool(1, 7), spaTags::ScratchTeethMask, 8);
    v.harness.step(1);
    auto* cup = dynamic_cast<ToolLayer*>(cupOnTray(v));
    ASSERT_NE(cup, nullptr);
    eng::Node* mouth = v.spa->part(spaTags::FaceExpressionLaugh);
    const eng::Vec2 target = mouth->convertToWorldSpace({40, 40});
    const eng::Vec2 grip = v.centreOf(*cup);
    v.press(grip);
    // The offset from the finger to the cup's local point (0, 140), read while the cup is held.
    // Taking it off the target brings that point, not the finger, to the mouth: with an offset of
    // (-50, 70) and a target of (500, 300) the finger goes to (550, 230).
    const eng::Vec2 rim = cup->convertToWorldSpace({0, 140}) - grip;
    v.move(target - rim);
    v.move(target - rim + eng::Vec2{0.5f, 0});
    v.release(target - rim);
    EXPECT_FALSE(cup->isTouchEnabled) << "no second rinse from the same cup";
    v.harness.step(2.1f);
    EXPECT_TRUE(v.spa->part(spaTags::FaceExpressionHate)->isVisible()) << "cheeks full";
    EXPECT_FALSE(v.spa->part(spaTags::ScratchYellowteeth)->isVisible());
    // Counted from the release, this ends at 5.9 s with the task still open, and the next 0.2 s
    // ends at 6.1 s with it ticked, so the tick is pinned between the two.
    v.harness.step(3.8f);
    EXPECT_FALSE(v.spa->checkList->isDone(6));
    v.harness.step(0.2f);
    EXPECT_TRUE(v.spa->checkList->isDone(6));
    v.harness.step(1.0f);
    EXPECT_TRUE(v.spa->part(spaTags::FaceExpressionLaugh)->isVisible());
    v.harness.step(1.0f);
    EXPECT_FLOAT_EQ(v.spa->modelLayer->getScale(), v.spa->setup.modelScale);
    EXPECT_EQ(v.spa->state.didEveryBrushClean, 1);
}

// Each drop takes 85 off the opacity of the red eyes: 170, then 85, then the part is hidden and
// entry 5 is ticked.
TEST(SpaTapRules, TheBottleParksOnlyOverTheRedEyesAndThreeDropsCureThem) {
    SpaVisit v;
    v.passIntro();
    ToolLayer& bottle = v.tool(1, 6);
    const eng::Vec2 home = v.centreOf(bottle);
    v.press(home);
    v.moveTipTo(bottle, {600, 80});
    const eng::Vec2 dropped = v.centreOf(bottle);
    v.release(dropped);
    v.harness.step(0.6f);
    EXPECT_EQ(v.centreOf(bottle), dropped) << "left where it was let go";
    EXPECT_TRUE(bottle.moveOnTouch);

    v.press(v.centreOf(bottle));
    v.moveTipTo(bottle, v.centreOfPart(spaTags::DirtyEarsL));
    v.release(v.centreOf(bottle));
    // With moveOnTouch off, the taps below count as drops instead of carrying the bottle away.
    EXPECT_FALSE(bottle.moveOnTouch) << "parked over the eyes";
    eng::Node* redEyes = v.spa->part(spaTags::DirtyEarsL);
    v.harness.step(0.6f);
    v.tap(v.centreOf(bottle));
    EXPECT_EQ(redEyes->getOpacity(), 170);

    // A reset in the middle rewinds nothing of the drops.
    v.spa->onReset();
    v.harness.step(1);
    EXPECT_TRUE(redEyes->isVisible());
    EXPECT_EQ(redEyes->getOpacity(), 170);
    v.tap(v.centreOf(bottle));
    EXPECT_EQ(redEyes->getOpacity(), 85);
    v.harness.step(0.6f);
    v.tap(v.centreOf(bottle));
    EXPECT_FALSE(redEyes->isVisible());
    EXPECT_TRUE(v.spa->checkList->isDone(5));
    v.harness.step(0.6f);
    EXPECT_EQ(v.centreOf(bottle), home) << "slid home at that release";
    // The steps in this test add up to 3.4 s, well inside the ten seconds, so several pick-ups
    // still give one line.
    EXPECT_EQ(v.effects("sfx/spa/6 - Eye drop can cure the red eyes.mp3"), 1u)
        << "asked for at the pick-ups before any drop, and said once: a line is not said "
           "again within ten seconds";
}

// Tyres count from 1 here but from 0 in spaTags::tyre. The part must be a sprite with a texture;
// full is read from the picture's name, such as "dressup/wheels/2/1.png" for tyre 2.
bool showsFull(const SpaVisit& v, int tyre) {
    auto* wheel = dynamic_cast<eng::Sprite*>(v.spa->part(spaTags::tyre[tyre - 1]));
    return wheel->getTexture()->name().find("dressup/wheels/" + std::to_string(tyre) + "/1.png") !=
           std::string::npos;
}

TEST(SpaTapRules, ThePumpTakesThreeStrokesPerTyreAndMarksWhenBothShowFull) {
    SpaVisit v;
    v.passIntro();
    v.switchToToolboxTwo();
    sendPumpToATyre(v);
    pumpThree(v);
    EXPECT_TRUE(showsFull(v, 1));
    EXPECT_FALSE(showsFull(v, 2));
    EXPECT_FALSE(v.spa->checkList->isDone(8));
    // The pump is sent to a tyre only once; after this wait the next three strokes fill tyre 2
    // without carrying it again.
    v.harness.step(1.2f);
    pumpThree(v);
    EXPECT_TRUE(showsFull(v, 2));
    EXPECT_TRUE(v.spa->checkList->isDone(8)) << "every tap was let go before it pumped";
}

TEST(SpaTapRules, AfterAResetWhilePumpingTheTaskWaitsForBothTyresAgain) {
    SpaVisit v;
    v.passIntro();
    v.switchToToolboxTwo();
    sendPumpToATyre(v);
    pumpThree(v);
    v.harness.step(1.2f);
    v.tap(v.centreOf(v.tool(2, 3))); // the first stroke of tyre 2 ...
    v.spa->onReset();                // ... and both tyres are flat again
    v.harness.step(3);
    sendPumpToATyre(v);
    pumpThree(v);
    v.harness.step(1.2f);
    // Tyre 1 was also filled before the reset; if that still counted, this one full tyre would
    // make two and tick the task too early.
    EXPECT_FALSE(v.spa->checkList->isDone(8)) << "one tyre is still flat";
    pumpThree(v);
    v.harness.step(1.2f);
    pumpThree(v);
    EXPECT_TRUE(showsFull(v, 1));
    EXPECT_TRUE(showsFull(v, 2));
    EXPECT_TRUE(v.spa->checkList->isDone(8));
}

TEST(SpaTapRules, EveryReleaseOfThePerfumeMarksAndTicks) {
    SpaVisit v;
    v.passIntro();
    v.switchToToolboxTwo();
    perfumeCar(v);
    EXPECT_TRUE(v.spa->checkList->isDone(12));
    // Counted after the first use, since that one has already ticked; the second must add exactly
    // one although entry 12 is done.
    const size_t ticks = v.effects("sfx/common/check_sound.mp3");
    perfumeCar(v);
    EXPECT_EQ(v.effects("sfx/common/check_sound.mp3"), ticks + 1);
}

} // namespace
