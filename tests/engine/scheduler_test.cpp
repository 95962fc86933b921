// Timers on the virtual clock: when they fire, that they pause with their node, die with it,
// and that callbacks may change the timers and the tree under them.
#include "tests/support/engine_fixture.h"

#include <vector>

namespace {

using bwtest::EngineFixture;
using eng::Node;
using eng::NodePtr;

// Each test sets timers on a node in a running scene and moves the virtual clock by hand, so
// nothing depends on real time. Callbacks count or record their calls, and the counts are compared
// after each advance. A timer belongs to its node under a key: it runs only while that node is on
// the shown scene's tree, and it goes when the node is cleaned up or destroyed. Several tests
// therefore drop their own references on purpose, to control which of these ends the timer.
class SchedulerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        node = Node::create();
        // The node must hang in the running scene, since timers of a node off the tree stand
        // still.
        scene->addChild(node);
    }
    eng::ScenePtr scene;
    NodePtr node;
};

TEST_F(SchedulerTest, OneShotFiresOnceAtItsDelay) {
    int fired = 0;
    double firedAt = -1;
    node->scheduleOnce(
        [&] {
            ++fired;
            firedAt = director().now();
        },
        0.5f, "once");
    advance(0.49);
    EXPECT_EQ(fired, 0);
    advance(0.03);
    EXPECT_EQ(fired, 1);
    // Timers fire only on a step, so a delay that ends between two frames is served up to one
    // frame of 1/60 s late.
    EXPECT_NEAR(firedAt, 0.5, 1.0 / 60 + 1e-6);
    advance(2);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, RepeatingTimerFiresEveryIntervalWithThatInterval) {
    std::vector<float> dts;
    // The callback is handed the interval itself, not the time since the last frame, so four calls
    // in one second each get 0.25.
    node->schedule([&](float dt) { dts.push_back(dt); }, 0.25f, "tick");
    advance(1.0);
    ASSERT_EQ(dts.size(), 4u);
    for (float dt : dts)
        EXPECT_FLOAT_EQ(dt, 0.25f);
}

TEST_F(SchedulerTest, EveryFrameTimerGetsTheFrameTime) {
    std::vector<float> dts;
    // An interval of 0 means every step, and here the callback gets the step's own length: 0.1 s
    // in steps of 0.05 makes two calls.
    node->schedule([&](float dt) { dts.push_back(dt); }, 0, "frame");
    advance(0.1, 0.05);
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_FLOAT_EQ(dts[0], 0.05f);
}

TEST_F(SchedulerTest, ReschedulingAKeyReplacesTheTimer) {
    int first = 0, second = 0;
    node->scheduleOnce([&] { ++first; }, 0.2f, "k");
    node->scheduleOnce([&] { ++second; }, 0.4f, "k");
    // One second is long enough for both delays, so a first timer that had survived would have
    // fired at 0.2.
    advance(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(SchedulerTest, TimersPauseWhileTheNodeIsOffTheTreeAndResumeWhereTheyWere) {
    int fired = 0;
    node->scheduleOnce([&] { ++fired; }, 1.0f, "later");
    advance(0.5);
    node->removeFromParent(false); // detached, not cleaned up: paused
    advance(5);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(node->isScheduled("later"));
    scene->addChild(node);
    // Only time on the tree counts: 0.5 before the removal plus 0.45 now makes 0.95, just short of
    // the delay. The next 0.1 takes it past 1.
    advance(0.45);
    EXPECT_EQ(fired, 0);
    advance(0.1);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, CleanupAndDestructionDropTheNodesTimers) {
    int fired = 0;
    auto child = Node::create();
    node->addChild(child);
    child->scheduleOnce([&] { ++fired; }, 0.1f, "a");
    child->schedule([&](float) { ++fired; }, 0.1f, "b");
    // The test still holds both nodes, so it is the cleanup, not their destruction, that must drop
    // the timers, the child's included.
    node->removeFromParent(); // cleans up the subtree
    EXPECT_EQ(director().getScheduler().timerCount(), 0u);
    advance(1);
    EXPECT_EQ(fired, 0);

    auto other = Node::create();
    scene->addChild(other);
    other->schedule([&](float) { ++fired; }, 0.1f, "c");
    Node* raw = other.get();
    other.reset();
    // Passing false skips the cleanup, so here the node's destruction alone has to remove its
    // timer.
    scene->removeChild(raw, false); // the tree held the last reference
    EXPECT_EQ(director().getScheduler().timerCount(), 0u);
    advance(1);
    EXPECT_EQ(fired, 0);
}

TEST_F(SchedulerTest, CallbackThatRemovesItsOwnNodeIsSafeAndStopsItsOtherTimers) {
    int later = 0;
    const long before = Node::liveCount();
    Node* raw = node.get();
    // The callback captures a plain pointer because a shared one would keep the node alive through
    // its own timer, and the destruction under test would not happen.
    raw->scheduleOnce([raw] { raw->removeFromParent(); }, 0.1f, "remove");
    raw->schedule([&](float) { ++later; }, 0.1f, "after"); // due in the same step
    node.reset(); // only the tree owns it now: the callback destroys its own node
    advance(0.5);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(Node::liveCount(), before - 1);
    EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}

// Timer "a" was scheduled first, so it runs first and can cancel "b" in the very step in which "b"
// is due. A delay of 0 set from a callback waits for the next step, which keeps a step from
// feeding itself. Reusing the key "a" from inside its own callback must survive that timer's end,
// so "a2" still fires 0.1 s later.
TEST_F(SchedulerTest, CallbacksMayScheduleAndUnscheduleOthers) {
    auto other = Node::create();
    scene->addChild(other);
    std::vector<std::string> order;
    node->scheduleOnce(
        [&] {
            order.push_back("a");
            other->unschedule("b");                                        // due now too
            node->scheduleOnce([&] { order.push_back("c"); }, 0, "c");     // next step
            node->scheduleOnce([&] { order.push_back("a2"); }, 0.1f, "a"); // its own key
        },
        0.1f, "a");
    other->scheduleOnce([&] { order.push_back("b"); }, 0.1f, "b");
    advance(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
    advance(1.0 / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
    advance(0.2);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "a2"}));
}

TEST_F(SchedulerTest, TimersDueInOneStepFireInTheOrderTheyWereScheduled) {
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        auto n = Node::create();
        scene->addChild(n);
        // The delays run from 0.5 down to 0.1, so sorting by due time would give 4, 3, 2, 1, 0.
        // The expected order shows that scheduling order decides within a step.
        n->scheduleOnce([&order, i] { order.push_back(i); }, 0.5f - 0.1f * float(i), "t");
    }
    advance(1, 1); // one long frame: all are due
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(SchedulerTest, ReplacedSceneFiresNothing) {
    int fired = 0;
    node->scheduleOnce([&] { ++fired; }, 0.5f, "x");
    director().replaceScene(eng::Scene::create());
    // Giving up the test's references leaves the replaced scene and its node to the engine, which
    // must let their timers go too.
    node.reset();
    scene.reset();
    advance(1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}

TEST_F(SchedulerTest, ACoveredScenesTimersWaitUntilItIsShownAgain) {
    int fired = 0;
    node->scheduleOnce([&] { ++fired; }, 0.5f, "x");
    director().pushScene(eng::Scene::create());
    // This is four times the delay, so a timer that ran on under the covering scene would be
    // caught. After the pop the wait still has to be served.
    advance(2);
    EXPECT_EQ(fired, 0);
    director().popScene();
    advance(0.6);
    EXPECT_EQ(fired, 1);
}

} // namespace
