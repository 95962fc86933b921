// Actions on the virtual clock: timing of sequences and repeats, and that a target removed
// part-way fires nothing more.
#include "engine/action.h"
#include "engine/drawables.h"
#include "engine/sprite.h"
#include "tests/support/engine_fixture.h"

#include <vector>

namespace {

using bwtest::EngineFixture;
using namespace eng;

// Drives actions on the virtual clock and checks what they leave behind. The fixture puts one
// plain node into a running scene; a test gives actions to that node, or to a drawable it adds,
// calls advance, then reads the node's state, the recorded marks or the scheduler's action count.
// Time moves only through advance, so the expected positions and times follow from the durations
// alone. RemovedTargetTest reuses the fixture to run one removal scenario for several ways of
// losing the target.
class ActionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    // Records the virtual time of a call-back under a name.
    FinitePtr mark(const std::string& name) {
        // The clock is read when the call-back fires, not when the action is built, so one
        // sequence can hold several marks made in advance. It captures the fixture, which
        // therefore has to outlive the action.
        return CallFunc([this, name] { marks.push_back({name, director().now()}); });
    }
    ScenePtr scene;
    // A second reference beside the scene's: a node taken out of the scene lives on unless the
    // test resets this one too.
    NodePtr node;
    std::vector<std::pair<std::string, double>> marks;
};

TEST_F(ActionTest, SequenceRunsItsPartsBackToBackOnTheClock) {
    node->runAction(Sequence({mark("start"), MoveBy(1, {100, 0}), mark("moved"), DelayTime(0.5f),
                              mark("waited"), MoveTo(0.5f, {0, 50}), mark("end")}));
    advance(0.5);
    EXPECT_NEAR(node->getPositionX(), 50, 0.5);
    advance(2.5);
    ASSERT_EQ(marks.size(), 4u);
    // A call-back can fire only on a step, so a mark may be off by up to one step of 1/60 s; the
    // 1e-6 allows for rounding.
    const double tick = 1.0 / 60 + 1e-6;
    EXPECT_NEAR(marks[0].second, 1.0 / 60, tick); // the first step after running it
    EXPECT_NEAR(marks[1].second, 1.0, tick);
    EXPECT_NEAR(marks[2].second, 1.5, tick);
    EXPECT_NEAR(marks[3].second, 2.0, tick);
    EXPECT_EQ(node->getPosition(), (Vec2{0, 50}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// One single step of 0.75 s ends the first move after 0.25 s and must hand the other 0.5 s to the
// second, which gets half of its 100 units. If the rest were dropped, y would still be 0.
TEST_F(ActionTest, LongStepCarriesTimeIntoTheNextPart) {
    node->runAction(Sequence({MoveBy(0.25f, {10, 0}), MoveBy(1, {0, 100})}));
    advance(0.75, 0.75);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
}

TEST_F(ActionTest, RepeatForeverKeepsGoingAndCarriesOverflow) {
    int rounds = 0;
    node->runAction(RepeatForever(Sequence({DelayTime(0.5f), CallFunc([&] { ++rounds; })})));
    advance(10.1);
    // A round lasts 0.5 s, so 10.1 s hold 20 whole rounds. The 22nd ends at 11.0 s and the 23rd
    // only at 11.5 s, which is why the coarser steps below must bring the count to exactly 22.
    EXPECT_EQ(rounds, 20);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    advance(1, 0.3); // steps that do not divide the period lose nothing
    EXPECT_EQ(rounds, 22);
}

TEST_F(ActionTest, RepeatRunsTheGivenNumberOfTimes) {
    int calls = 0;
    node->runAction(Repeat(Sequence({RotateBy(0.1f, 90), CallFunc([&] { ++calls; })}), 3));
    advance(1);
    EXPECT_EQ(calls, 3);
    // Each round turns the node on from where the last one left it, 3 times 90 degrees, and the
    // sum is not reset between rounds.
    EXPECT_NEAR(node->getRotation(), 270, 1e-3);
}

// Both moves change the position in the same steps. Each has to add its own share to what the
// other has done; writing an absolute position would wipe out the other's movement.
TEST_F(ActionTest, SpawnRunsPartsTogetherAndRelativeMovesAddUp) {
    node->runAction(Spawn({MoveBy(1, {100, 0}), JumpBy(0.5f, {0, 20}, 30, 1), FadeOut(1)}));
    advance(0.25);
    EXPECT_NEAR(node->getPositionY(), 10 + 30, 0.5); // halfway up the jump, at its top
    advance(1);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
    EXPECT_EQ(node->getOpacity(), 0);
}

// The target goes away in several ways while the action runs; nothing after that may fire.
struct RemovalCase {
    const char* name;
    // Makes the removing action for a given node. It is a function because the cases are listed
    // before any fixture, and so any node, exists.
    std::function<FinitePtr(Node& n)> remover;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter; otherwise
// it would print the raw bytes of the struct.
void PrintTo(const RemovalCase& c, std::ostream* os) {
    *os << c.name;
}

class RemovedTargetTest : public ActionTest, public ::testing::WithParamInterface<RemovalCase> {};

// The removal comes in the middle of a running sequence, so the sequence must notice that its
// target is gone before it goes on to the next part, even within the same step. The second action,
// due at 0.5 s, shows that the node's other actions end as well.
TEST_P(RemovedTargetTest, NothingMoreFires) {
    const long nodesBefore = Node::liveCount();
    // The call-backs use this plain reference after the fixture's pointer is reset. It stays valid
    // until the removal because the scene still holds the node.
    Node& n = *node;
    node->runAction(Sequence({DelayTime(0.2f), mark("before"), GetParam().remover(n),
                              mark("same step"), DelayTime(0.2f), mark("later")}));
    node->runAction(Sequence({DelayTime(0.5f), mark("other action")}));
    node.reset(); // the scene holds the only reference
    advance(2);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].first, "before");
    EXPECT_EQ(director().getScheduler().totalActionCount(), 0u);
    // One node fewer than at the start: neither the actions nor their call-backs keep the removed
    // node alive.
    EXPECT_EQ(Node::liveCount(), nodesBefore - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemovedTargetTest,
    ::testing::Values(RemovalCase{"RemoveSelf", [](Node&) { return RemoveSelf(); }},
                      RemovalCase{"CallbackRemovesFromParent",
                                  [](Node& n) { return CallFunc([&n] { n.removeFromParent(); }); }},
                      RemovalCase{"CallbackRemovesAllOfParent",
                                  [](Node& n) {
                                      return CallFunc([&n] { n.getParent()->removeAllChildren(); });
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, TargetRemovedFromOutsideStopsItsActions) {
    node->runAction(Sequence({MoveBy(1, {100, 0}), mark("end")}));
    advance(0.5);
    node->removeFromParent();
    advance(1);
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(director().getScheduler().totalActionCount(), 0u);
}

// Removing with false keeps the actions but stops their time: the 3 s spent outside the scene do
// not count. Back in the scene, the move needs only its remaining half second.
TEST_F(ActionTest, DetachedTargetPausesItsActions) {
    node->runAction(MoveBy(1, {100, 0}));
    advance(0.5);
    node->removeFromParent(false);
    advance(3);
    EXPECT_NEAR(node->getPositionX(), 50, 1);
    scene->addChild(node);
    advance(0.6);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(ActionTest, StopActionByTagAndTemplatesAreReusableThroughClone) {
    auto move = MoveBy(1, {10, 0});
    move->setTag(7);
    node->runAction(move);
    node->runAction(move); // the same object twice is refused (logged)
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(7), move.get());
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->runAction(move->clone());
    // The reversed copy moves by -10 while the plain one moves by +10, so the node ends where it
    // began. Both have to be copies, since an action object can be running only once.
    node->runAction(move->cloneFinite()->reverse());
    advance(1.1);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
}

// These elastic and back curves run past their end value on the way, so the last step must set the
// exact end rather than a value close to it.
TEST_F(ActionTest, EasedActionReachesItsEndExactly) {
    node->runAction(EaseElasticInOut(ScaleTo(0.5f, 2), 0.3f));
    node->runAction(EaseBackOut(MoveTo(0.5f, {40, 40})));
    node->runAction(TintTo(0.5f, Color3B{255, 0, 0}));
    advance(0.6);
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_EQ(node->getPosition(), (Vec2{40, 40}));
    EXPECT_EQ(node->getColor(), (Color3B{255, 0, 0}));
}

// The easing drives the whole sequence beyond its end and back again. The move has to follow past
// 100, yet the call-back at the start must not fire a second time.
TEST_F(ActionTest, EasedSequenceOvershootsAndComesBackToItsEnd) {
    node->runAction(EaseBackOut(Sequence({mark("start"), MoveBy(1, {100, 0})})));
    float furthest = 0;
    node->schedule([&](float) { furthest = std::max(furthest, node->getPositionX()); }, 0, "w");
    advance(1.1);
    EXPECT_GT(furthest, 105);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(marks.size(), 1u);
}

TEST_F(ActionTest, ShowAndHide) {
    node->runAction(Sequence({Hide(), DelayTime(0.5f), Show()}));
    advance(0.1);
    EXPECT_FALSE(node->isVisible());
    advance(0.5);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, AnimateShowsEachFrameInTurnAndCanRestoreTheFirst) {
    auto tex = Texture::create(Image(8, 8), "sheet");
    std::vector<SpriteFramePtr> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(SpriteFrame::create(tex, Rect{float(i), 0, 1, 1}));
    auto original = SpriteFrame::create(tex, Rect{0, 0, 8, 8});
    auto sprite = Sprite::createWithSpriteFrame(original);
    scene->addChild(sprite);
    // Three frames of 0.1 s played twice take 0.6 s. The checks fall at 0.05, 0.15, 0.35 and 0.65
    // s: first frame, second frame, first frame of the second loop, and after the end.
    auto animation = Animation::create(frames, 0.1f, 2);
    animation->restoreOriginalFrame = true;
    sprite->runAction(Animate(animation));
    advance(0.05);
    EXPECT_EQ(sprite->getSpriteFrame(), frames[0]);
    advance(0.1);
    EXPECT_EQ(sprite->getSpriteFrame(), frames[1]);
    advance(0.2);
    EXPECT_EQ(sprite->getSpriteFrame(), frames[0]); // second loop
    advance(0.3);
    EXPECT_EQ(sprite->getSpriteFrame(), original);
}

TEST_F(ActionTest, ProgressFromToDrivesTheBar) {
    auto bar = ProgressTimer::create(Sprite::create());
    scene->addChild(bar);
    bar->runAction(ProgressFromTo(1, 20, 80));
    advance(0.5);
    EXPECT_NEAR(bar->getPercentage(), 50, 0.5);
    advance(0.6);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 80);
}

// A plain node has neither a sprite frame nor a percentage to set. The actions must still run out
// and leave the node, instead of failing or staying for good.
TEST_F(ActionTest, FrameActionsOnTheWrongKindOfNodeDoNothing) {
    node->runAction(Animate(Animation::create({}, 0.1f)));
    node->runAction(ProgressFromTo(0.2f, 0, 100));
    advance(0.5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
