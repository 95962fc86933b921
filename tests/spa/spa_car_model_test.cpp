// The car is alive: its pupils follow a finger on the canvas, it blinks, shuts its eyes while
// the paint tool is held, and shows exactly one face at a time.
#include "tests/spa/spa_child.h"

namespace {

using namespace spatest;

// Each test makes its own spa visit and reads the car's face from the model's parts, by position,
// visibility or running actions. The tests that touch the car or its blinking first step past the
// intro. Here the finger lands far to the right at the pupils' own height, so they shift by 6
// sideways and not up or down.
TEST(SpaCarModel, PupilsLookAtAFingerOnTheCanvasAndComeBackWhenItLifts) {
    SpaVisit v;
    v.passIntro();
    eng::Node* pupils = v.spa->part(spaTags::pupilla);
    const eng::Vec2 rest = pupils->getPosition();
    v.press({1000, rest.y});
    EXPECT_NEAR(pupils->getPositionX(), rest.x + 6, 1e-3);
    EXPECT_NEAR(pupils->getPositionY(), rest.y, 1e-3);
    v.release({1000, rest.y});
    EXPECT_EQ(pupils->getPosition(), rest);
}

// The open phase is counted from the release: at 3.4 s both eye parts are still hidden, at 3.55 s
// the blink shows.
TEST(SpaCarModel, ThePaintToolShutsTheEyesAndBlinkingResumesWithAFullOpenPhase) {
    SpaVisit v;
    v.passIntro();
    v.switchToToolboxTwo();
    eng::Node* shut = v.spa->part(spaTags::ClosedEye);
    ToolLayer& paint = v.tool(2, 2);
    v.press(v.centreOf(paint));
    v.harness.step(1);
    EXPECT_TRUE(shut->isVisible());
    v.release(v.centreOf(paint));
    v.harness.step(3.4f);
    EXPECT_FALSE(shut->isVisible());
    EXPECT_FALSE(v.spa->part(spaTags::blinkEye)->isVisible());
    v.harness.step(0.15f);
    EXPECT_TRUE(v.spa->part(spaTags::blinkEye)->isVisible()) << "the blink after 3.5 s open";
}

// The loop's actions run on the closed eye's node, so a second loop would raise the count there to
// 2.
TEST(SpaCarModel, StartingBlinkingTwiceKeepsOneLoop) {
    SpaVisit v;
    v.passIntro();
    eng::Node* shut = v.spa->part(spaTags::ClosedEye);
    v.spa->setBlinking(true);
    v.spa->setBlinking(true);
    EXPECT_EQ(shut->getNumberOfRunningActions(), 1u);
}

TEST(SpaCarModel, OneFaceAtATime) {
    SpaVisit v;
    // Row k - 1 holds the two parts that make up face k; they show and hide together.
    const int parts[3][2] = {{spaTags::FaceExpressionDefault, spaTags::FaceExpressionDefault1},
                             {spaTags::FaceExpressionLaugh, spaTags::FaceExpressionLaugh1},
                             {spaTags::FaceExpressionHate, spaTags::FaceExpressionHate1}};
    // Kind 7 comes right after 2, so face 2 must still be showing; the final 1 proves that a known
    // kind works again afterwards.
    for (int kind : {3, 2, 7, 1}) {
        v.spa->setFaceExpression(kind);
        const int shown = kind == 7 ? 2 : kind; // an unknown kind changes nothing
        for (int k = 1; k <= 3; ++k)
            for (int tag : parts[k - 1])
                EXPECT_EQ(v.spa->part(tag)->isVisible(), k == shown) << kind << " " << tag;
    }
}

} // namespace
