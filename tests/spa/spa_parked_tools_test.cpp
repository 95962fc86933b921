// The bottle and the pump where the child meets them: over the car as it is drawn (also in the
// toothbrush's close view), and carried again after their box closed while they were parked.
#include "tests/spa/spa_child.h"

namespace {

using namespace spatest;

// Drags the bottle by its centre until its tip is on the eyes, then lets go at the centre as it
// now stands, since the bottle has moved with the finger. The 0.6 s lets what the release began
// run before a test reads or taps the bottle.
void carryBottleToTheEyes(SpaVisit& v) {
    ToolLayer& bottle = v.tool(1, 6);
    v.press(v.centreOf(bottle));
    v.moveTipTo(bottle, v.centreOfPart(spaTags::DirtyEarsL));
    v.release(v.centreOf(bottle));
    v.harness.step(0.6f);
}

TEST(SpaParkedTools, InTheCloseViewTheBottleParksOverTheEyesAsTheyAreDrawn) {
    SpaVisit v;
    v.passIntro();
    v.scrub(v.tool(1, 7), spaTags::ScratchTeethMask, 30); // a stroke too thin for the cup
    ASSERT_EQ(v.spa->modelLayer->getScale(), v.spa->setup.modelScale2) << "the close view";
    carryBottleToTheEyes(v);
    EXPECT_FALSE(v.tool(1, 6).moveOnTouch) << "not parked over the eyes on the screen";
}

TEST(SpaParkedTools, InTheCloseViewThePumpParksBesideTheTyreAsItIsDrawn) {
    SpaVisit v;
    v.passIntro();
    v.scrub(v.tool(1, 7), spaTags::ScratchTeethMask, 30);
    v.switchToToolboxTwo();
    ToolLayer& pump = v.tool(2, 3);
    v.tap(v.centreOf(pump));
    v.harness.step(1.2f);
    eng::Node& tyre = *v.spa->part(spaTags::tyre[0]);
    // The valve is worked out in the model's units and turned into a screen point first. The {-48,
    // 36} is added after that, so it stays the same in screen units however large the car is
    // drawn.
    const eng::Vec2 valve =
        v.screenOfModel(tyre.getPosition() + spa_model::carPoints(v.spa->car).valveOffset1) +
        eng::Vec2{-48, 36};
    EXPECT_LT(v.centreOf(pump).distance(valve), 2.0f);
}

TEST(SpaParkedTools, ABottleParkedWhenItsBoxClosesComesBackCarriedAndGivesNoDropFromAfar) {
    SpaVisit v;
    v.passIntro();
    carryBottleToTheEyes(v);
    ToolLayer& bottle = v.tool(1, 6);
    // Without a parked bottle the rest could pass on one that had merely been carried, so the test
    // stops here.
    ASSERT_FALSE(bottle.moveOnTouch);
    v.switchToToolboxTwo();
    v.tap(v.centreOf(*v.spa->toolbox2->getTool(1, 1)));
    v.harness.step(2.5f);
    eng::Node* redEyes = v.spa->part(spaTags::DirtyEarsL);
    v.tap(v.centreOf(bottle));
    v.harness.step(0.6f);
    // One drop takes the opacity from 255 to 170, so a full 255 shows that this tap, made at the
    // box, did not count as a drop.
    EXPECT_EQ(redEyes->getOpacity(), 255) << "a drop from the box";
    const eng::Vec2 from = v.centreOf(bottle);
    v.press(from);
    v.move(from + eng::Vec2{200, 0});
    EXPECT_GT(v.centreOf(bottle).x, from.x + 150) << "the bottle no longer follows the finger";
    v.release(from + eng::Vec2{200, 0});
}

TEST(SpaParkedTools, APumpParkedWhenItsBoxClosesPumpsOnFromTheTyreReachedAfterwards) {
    SpaVisit v;
    v.passIntro();
    v.switchToToolboxTwo();
    sendPumpToATyre(v);
    v.tap(v.centreOf(v.tool(2, 3)));
    v.harness.step(0.6f);
    v.tap(v.centreOf(*v.spa->toolbox2->getTool(1, 1)));
    v.harness.step(2.5f);
    v.switchToToolboxTwo();
    ToolLayer& pump = v.tool(2, 3);
    const eng::Vec2 from = v.centreOf(pump);
    v.tap(from);
    v.harness.step(1.2f); // back to the tyre it left
    auto* tyre1 = dynamic_cast<eng::Sprite*>(v.spa->part(spaTags::tyre[0]));
    EXPECT_NE(tyre1->getTexture()->name().find("1-2.png"), std::string::npos)
        << "a stroke from the box: " << tyre1->getTexture()->name();
    EXPECT_GT(v.centreOf(pump).distance(from), 50.0f) << "it stayed in the box";
    // A tyre takes three strokes and tyre 1 has had one, so five are left: strokes 0 and 1 fill
    // tyre 1, strokes 2 to 4 fill tyre 2. The longer wait after stroke 1 lets the pump arrive.
    for (int stroke = 0; stroke < 5; ++stroke) {
        v.tap(v.centreOf(pump));
        v.harness.step(0.6f);
        if (stroke == 1)
            v.harness.step(1.2f); // the hop to tyre 2
    }
    v.harness.step(2);
    EXPECT_TRUE(v.spa->checkList->isDone(8));
}

} // namespace
