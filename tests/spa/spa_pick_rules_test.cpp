// Things taken off the car: leaves knocked off and swept by the broom, tins picked into the
// tray with the tweezers.
#include "tests/spa/spa_child.h"

namespace {

using namespace spatest;

// Collects the leaves afresh at each call, so it can be asked again after a reset. The car's set
// must hold a leaf, because front() needs a list that is not empty.
eng::Node* firstLeaf(SpaVisit& v) {
    return v.spa->collectItems(spa_model::leafSet(v.spa->car), *v.spa->modelLayer).front();
}

TEST(SpaPickRules, ALeafIsHitFromUpTo35UnitsOutsideItsPicture) {
    struct Case {
        float outside;
        bool hit;
    };
    // Each distance gets a visit of its own, because a leaf that was hit is no longer on the car
    // for the next case.
    for (const Case c : {Case{30, true}, Case{40, false}}) {
        SpaVisit v;
        v.passIntro();
        eng::Node* leaf = firstLeaf(v);
        const eng::Size s = leaf->getContentSize();
        ToolLayer& tool = v.tool(1, 2);
        v.press(v.centreOf(tool));
        // The point is given in the leaf's own coordinates, at half its height: x = -30 lies 30
        // units left of its edge and so within the 35, while x = -40 lies beyond them.
        v.moveTipTo(tool, leaf->convertToWorldSpace({-c.outside, s.height / 2}));
        v.release(v.centreOf(tool));
        EXPECT_EQ(v.spa->isDrop(*leaf), c.hit) << c.outside;
    }
}

TEST(SpaPickRules, TheBroomComesWhenTheFifthLeafLandsNotWhenItIsHit) {
    SpaVisit v;
    v.passIntro();
    ToolLayer& tool = v.tool(1, 2);
    v.press(v.centreOf(tool));
    for (eng::Node* l : v.spa->collectItems(spa_model::leafSet(1), *v.spa->modelLayer))
        v.moveTipTo(tool, v.centreOf(*l));
    v.release(v.centreOf(tool));
    eng::Node* broom = v.spa->part(spaTags::Broom);
    // At 2.1 s after the release the last leaf is still falling, and at 2.3 s it has landed. The
    // two rounds of checks tie both the mark and the broom to that landing.
    v.harness.step(2.1f);
    EXPECT_FALSE(broom->isVisible());
    EXPECT_FALSE(v.spa->checkList->isDone(1));
    v.harness.step(0.2f);
    EXPECT_TRUE(broom->isVisible());
    EXPECT_TRUE(v.spa->checkList->isDone(1));
    // The broom sweeps off the screen and goes back to rest.
    v.harness.step(12);
    EXPECT_FALSE(broom->isVisible());
    EXPECT_GT(v.centreOf(*firstLeaf(v)).x, 0);
}

TEST(SpaPickRules, AResetDuringAFallDoesNotCountThatLeafTowardsTheBroom) {
    SpaVisit v;
    v.passIntro();
    ToolLayer& tool = v.tool(1, 2);
    v.press(v.centreOf(tool));
    v.moveTipTo(tool, v.centreOf(*firstLeaf(v)));
    v.release(v.centreOf(tool));
    // The leaf is still in the air after 1 s. The 2 s after the reset go past the time it would
    // have landed, so a count of 0 shows that the landing did not count, not that it is merely
    // late.
    v.harness.step(1);
    v.spa->onReset();
    v.harness.step(2);
    EXPECT_EQ(v.spa->landedLeafCount, 0);
    EXPECT_FALSE(v.spa->isDrop(*firstLeaf(v))) << "the leaf is back on the car";
    brushLeaves(v);
    EXPECT_TRUE(v.spa->checkList->isDone(1));
    EXPECT_TRUE(v.spa->part(spaTags::Broom)->isVisible());
}

TEST(SpaPickRules, ATinHeldOutsideTheBasinStaysHeldAndTheTweezersStayWhereLetGo) {
    SpaVisit v;
    v.passIntro();
    v.switchToToolboxTwo();
    ToolLayer& tweezers = v.tool(2, 4);
    eng::Node* tray = v.spa->trayLayer->getChildByTag(spaTags::staticTray);
    eng::Node* tin = v.spa->collectItems(spa_model::tinSet(1), *v.spa->modelLayer).front();
    v.press(v.centreOf(tweezers));
    v.harness.step(0.7f);
    EXPECT_TRUE(v.spa->trayIsIn);
    v.moveTipTo(tweezers, v.centreOf(*tin));
    ASSERT_NE(tweezers.getChildByTag(spaTags::HeldTin), nullptr);
    // In the tray's coordinates {60, 110} is a point that takes the tin, as the end of this test
    // shows. These three miss it by 50 in y either way and by 30 in x.
    for (eng::Vec2 outside : {eng::Vec2{60, 60}, eng::Vec2{60, 160}, eng::Vec2{30, 110}})
        v.moveTipTo(tweezers, tray->convertToWorldSpace(outside));
    EXPECT_NE(tweezers.getChildByTag(spaTags::HeldTin), nullptr);
    const eng::Vec2 letGo = v.centreOf(tweezers);
    v.release(letGo);
    v.harness.step(0.6f);
    EXPECT_EQ(v.centreOf(tweezers), letGo);
    EXPECT_NE(tweezers.getChildByTag(spaTags::HeldTin), nullptr);
    EXPECT_FALSE(v.spa->checkList->isDone(9));

    // The tray is in, so a second pick-up leaves it where it is.
    const float trayX = tray->getPositionX();
    v.press(v.centreOf(tweezers));
    v.harness.step(0.6f);
    EXPECT_EQ(tray->getPositionX(), trayX);
    v.moveTipTo(tweezers, tray->convertToWorldSpace({60, 110}));
    EXPECT_EQ(tweezers.getChildByTag(spaTags::HeldTin), nullptr);
    v.release(v.centreOf(tweezers));
}

TEST(SpaPickRules, AllTinsInTheTrayFinishTheTaskAndTheTrayLeaves) {
    SpaVisit v;
    v.passIntro();
    v.switchToToolboxTwo();
    ToolLayer& tweezers = v.tool(2, 4);
    // Read before the tweezers are touched, to compare with where they stand once the last tin is
    // in.
    const eng::Vec2 home = v.centreOf(tweezers);
    pickTins(v);
    EXPECT_TRUE(v.spa->checkList->isDone(9));
    EXPECT_FALSE(v.spa->trayIsIn);
    EXPECT_EQ(v.centreOf(tweezers), home);
    eng::Node* tray = v.spa->trayLayer->getChildByTag(spaTags::staticTray);
    EXPECT_EQ(tray->getChildrenCount(), 1u) << "only the tray's own picture is left";
}

} // namespace
