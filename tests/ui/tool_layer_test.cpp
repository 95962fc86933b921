// Tools: the tool point, pick-up, drag and release in order, the raised z-order and the slide
// home.
#include "game/ui/tool_layer.h"
#include "tests/ui/ui_fixture.h"

namespace {

class ToolTest : public UiTest {
protected:
    // Gives the 100 x 200 tool the tests share, centred on (500, 300) with local z 5. It is both a
    // child of the root and one of its touch responders, so the fixture's touches reach it through
    // the engine.
    std::shared_ptr<ToolLayer> tool(const ToolOptions& options = {}, int z = 5) {
        auto t = ToolLayer::create(picture(100, 200), options);
        t->setPosition(500, 300);
        t->setTouchPriority(1);
        t->touchSound = "sfx/tool.mp3";
        root->addChild(t, z);
        root->addToTouchResponders(t);
        return t;
    }
};

TEST_F(ToolTest, TheToolPointFollowsTheScaleOfTheMoment) {
    // The local tool point counts from the lower-left corner, while the position is the middle
    // (50, 100) of the picture. At scale 1 that gives 500 + (0 - 50) = 450 and 300 + (-80 - 100) =
    // 120.
    auto t = tool({.toolPointLocal = eng::Vec2{0, -80}});
    t->updateToolPoint(0, 0);
    ASSERT_TRUE(t->toolPoint);
    EXPECT_NEAR(t->toolPoint->x, 450, 1e-3f);
    EXPECT_NEAR(t->toolPoint->y, 120, 1e-3f);
    // Both offsets from the middle double: 500 - 100 = 400 and 300 - 360 = -60. The point is
    // worked out afresh only when updateToolPoint runs again.
    t->setScale(2);
    t->updateToolPoint(0, 0);
    EXPECT_NEAR(t->toolPoint->x, 400, 1e-3f);
    EXPECT_NEAR(t->toolPoint->y, -60, 1e-3f);
}

TEST_F(ToolTest, TheTransformTurnsCounterClockwiseAboutThePivot) {
    const eng::Vec2 p = ToolLayer::transformWithScaleAndRoation(10, 0, 1, 1, 90, 0, 0);
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, 10, 1e-4f);
    // Scaling is about the pivot (1, 1), each axis by its own factor: 1 + (3 - 1) * 2 = 5 and 1 +
    // (4 - 1) * 3 = 10.
    const eng::Vec2 q = ToolLayer::transformWithScaleAndRoation(3, 4, 2, 3, 0, 1, 1);
    EXPECT_EQ(q, (eng::Vec2{5, 10}));
}

TEST_F(ToolTest, AToolWithoutOptionsIsPickedUpAndBackHome02SecondsAfterRelease) {
    auto t = tool();
    // With no option given, the tool point is the middle of the picture, which is why it equals
    // the position further down.
    EXPECT_EQ(t->toolPointLocal, (eng::Vec2{50, 100}));
    // The finger lands (20, 10) away from the tool's position. The drag keeps that distance, so a
    // finger at (720, 410) puts the tool at (700, 400).
    began(520, 310);
    EXPECT_EQ(audio->countEffect("sfx/tool.mp3"), 1u);
    EXPECT_EQ(t->getLocalZOrder(), TOOL_MAX_ZORDER);
    ASSERT_TRUE(t->toolPoint);
    EXPECT_EQ(*t->toolPoint, (eng::Vec2{500, 300}));
    moved(720, 410);
    EXPECT_EQ(t->getPosition(), (eng::Vec2{700, 400}));
    ended(720, 410);
    EXPECT_EQ(t->getLocalZOrder(), 5);
    // The slide home is still running after 0.1 s, and the tool takes no touches until it has
    // landed. The next step brings the total past 0.2 s.
    step(0.1f);
    EXPECT_FALSE(t->isTouchEnabled);
    step(0.12f);
    EXPECT_EQ(t->getPosition(), (eng::Vec2{500, 300}));
    EXPECT_TRUE(t->isTouchEnabled);
}

TEST_F(ToolTest, ActionsRunInOrderAndMovedActionsSeeThePositionBeforeTheMove) {
    auto t = tool();
    std::vector<std::string> calls;
    std::vector<eng::Vec2> movedPoints;
    t->addTouchBeganAction([&](ToolLayer&, float, float) { calls.push_back("began 1"); });
    t->addTouchBeganAction([&](ToolLayer&, float, float) { calls.push_back("began 2"); });
    t->addTouchMovedAction([&](ToolLayer& self, float, float) {
        calls.push_back("moved");
        movedPoints.push_back(*self.toolPoint);
    });
    t->addTouchEndedAction([&](ToolLayer& self, float, float) {
        calls.push_back("ended");
        // The old z-order is already back when the ended actions run.
        EXPECT_EQ(self.getLocalZOrder(), 5);
    });
    began(500, 300);
    moved(600, 300);
    moved(700, 300);
    ended(700, 300);
    EXPECT_EQ(calls, (std::vector<std::string>{"began 1", "began 2", "moved", "moved", "ended"}));
    // The first move, to 600, still reports 500, and the second, to 700, reports 600: the actions
    // run before the tool and its point are moved.
    EXPECT_EQ(movedPoints, (std::vector<eng::Vec2>{{500, 300}, {600, 300}}));
}

TEST_F(ToolTest, AToolThatCannotBePickedUpStaysButSoundsAndActs) {
    auto t = tool({.canPickUp = false});
    int actions = 0;
    t->addTouchBeganAction([&](ToolLayer& self, float, float) {
        ++actions;
        // The z-order is raised before the began actions run, even for a tool that stays where it
        // is.
        EXPECT_EQ(self.getLocalZOrder(), TOOL_MAX_ZORDER);
    });
    began(500, 300);
    moved(700, 500);
    EXPECT_EQ(t->getPosition(), (eng::Vec2{500, 300}));
    ended(700, 500);
    // Waits longer than a slide home takes, so a late change of position would show as well.
    step(0.3f);
    EXPECT_EQ(t->getPosition(), (eng::Vec2{500, 300}));
    EXPECT_EQ(t->getLocalZOrder(), 5);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(audio->countEffect("sfx/tool.mp3"), 1u);
}

TEST_F(ToolTest, AutoCentreJumpsTheToolsCentreUnderTheFinger) {
    auto t = tool({.moveOnTouchAutoCenter = true});
    // The touch is (30, 50) off the middle but still on the tool. The jump comes with the touch
    // itself, before any move.
    began(530, 350);
    EXPECT_EQ(t->getPosition(), (eng::Vec2{530, 350}));
    ended(530, 350);
}

TEST_F(ToolTest, APickUpImageShowsWhileHeldAndStaysWithoutAutoState) {
    auto t = tool();
    // The second picture differs in both width and height, so the content size tells which state
    // is shown.
    t->setStateSprite(picture(120, 80), "pickup");
    t->spriteStateOnPickUp = "pickup";
    began(500, 300);
    EXPECT_TRUE(t->getStateSprite("pickup")->isVisible());
    EXPECT_FALSE(t->getStateSprite("normal")->isVisible());
    EXPECT_EQ(t->getContentSize(), (eng::Size{120, 80}));
    ended(500, 300);
    EXPECT_TRUE(t->getStateSprite("normal")->isVisible());
    EXPECT_EQ(t->getContentSize(), (eng::Size{100, 200}));

    // The tool has to be home and touchable again, or the second touch would be ignored and prove
    // nothing.
    step(0.3f);
    t->enableAutoState = false;
    began(500, 300);
    ended(500, 300);
    EXPECT_TRUE(t->getStateSprite("pickup")->isVisible());
}

TEST_F(ToolTest, AMinimumIntervalIgnoresTouchesSoonAfterTheRelease) {
    auto t = tool();
    t->minClickInterval = 0.5f;
    int pickUps = 0;
    t->addTouchBeganAction([&](ToolLayer&, float, float) { ++pickUps; });
    tap(500, 300);
    // After 0.3 s the slide is over, so only the 0.5 s interval can turn the second tap away. The
    // third comes 0.6 s after the first release and counts, which shows that the ignored tap did
    // not restart the interval.
    step(0.3f);
    tap(500, 300);
    EXPECT_EQ(pickUps, 1);
    step(0.3f);
    tap(500, 300);
    EXPECT_EQ(pickUps, 2);
}

TEST_F(ToolTest, AnIntervalShorterThanTheSlideHomeLeavesTheToolTouchableAfterIt) {
    auto t = tool();
    t->minClickInterval = 0.1f;
    began(500, 300);
    moved(600, 300);
    ended(600, 300);
    // The 0.1 s interval has run out here but the 0.2 s slide has not, and the longer of the two
    // decides. At 0.25 s both are over.
    step(0.15f);
    EXPECT_FALSE(t->isTouchEnabled);
    step(0.1f);
    EXPECT_TRUE(t->isTouchEnabled);
}

TEST_F(ToolTest, PickUpTurnsAndScalesAndReleaseTurnsBack) {
    auto t = tool();
    t->rotateOnPickUp = 30;
    t->scaleOnPickUp = 1.5f;
    began(500, 300);
    // The scale is there before the clock has moved, whereas the turn is given 0.25 s to finish.
    EXPECT_EQ(t->getScale(), 1.5f);
    step(0.25f);
    EXPECT_NEAR(t->getRotation(), 30, 1e-3f);
    ended(500, 300);
    step(0.25f);
    EXPECT_NEAR(t->getRotation(), 0, 1e-3f);
    EXPECT_NEAR(t->getScale(), 1, 1e-3f);
}

TEST_F(ToolTest, AShelfHidesTheShadowWhileTheToolIsHeld) {
    struct Shelf : ToolShelf {
        std::vector<std::pair<int, bool>> calls;
        void toggleToolShadow(int tag, bool visible) override { calls.emplace_back(tag, visible); }
    };
    auto shelf = std::make_shared<Shelf>();
    auto t = tool();
    t->setTag(101);
    t->benchParent = shelf;
    tap(500, 300);
    // No time passes between touch and release, so the shadow comes back at the release and does
    // not wait for the tool to slide home.
    EXPECT_EQ(shelf->calls, (std::vector<std::pair<int, bool>>{{101, false}, {101, true}}));
}

} // namespace
