// Node events in order: on the way in and out of the tree, across scene changes with and
// without a fade, and for push and pop.
#include "tests/support/engine_fixture.h"

#include <string>
#include <vector>

namespace {

using bwtest::EngineFixture;
using namespace eng;

using Log = std::vector<std::string>;

// Records every event as "<name>:<event>".
template <class Base> class Recording : public Base {
public:
    // The log is kept by reference and shared by all nodes of a test, which is what puts their
    // events into one common order.
    Recording(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    // The line is added after the base handler returns, yet the tests expect a parent before its
    // child. So the walk down to the children can't happen inside Base::onEnter.
    void onEnter() override {
        Base::onEnter();
        log_.push_back(name_ + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Base::onEnterTransitionDidFinish();
        log_.push_back(name_ + ":entered");
    }
    void onExitTransitionDidStart() override {
        Base::onExitTransitionDidStart();
        log_.push_back(name_ + ":exiting");
    }
    void onExit() override {
        Base::onExit();
        log_.push_back(name_ + ":exit");
    }
    // Recorded before the base call, unlike the other events, so the parent's line comes first
    // even if the base cleanup goes on to the children.
    void cleanup() override {
        log_.push_back(name_ + ":cleanup");
        Base::cleanup();
    }

private:
    // Not owned: the vector must outlive every node that can still receive an event.
    Log& log_;
    std::string name_;
};

class NodeEventsTest : public EngineFixture {
protected:
    // A recording scene with one recording child.
    ScenePtr scene(const std::string& name) {
        auto s = std::make_shared<Recording<Scene>>(log, name);
        s->addChild(std::make_shared<Recording<Node>>(log, name + ".child"));
        return s;
    }
    // Returns the events so far and leaves the log empty, so each expectation covers only what
    // happened since the last call.
    Log take() { return std::exchange(log, {}); }
    Log log;
};

TEST_F(NodeEventsTest, AddAndRemoveOnARunningTree) {
    director().runWithScene(scene("A"));
    // Enter runs through the whole tree before the first entered event, and a parent comes before
    // its child in both rounds.
    EXPECT_EQ(take(), (Log{"A:enter", "A.child:enter", "A:entered", "A.child:entered"}));

    auto n = std::make_shared<Recording<Node>>(log, "n");
    n->addChild(std::make_shared<Recording<Node>>(log, "n.kid"));
    director().getRunningScene()->addChild(n);
    EXPECT_EQ(take(), (Log{"n:enter", "n.kid:enter", "n:entered", "n.kid:entered"}));

    // Passing false takes the node out without cleanup, so the same node can be added again and
    // enter a second time.
    n->removeFromParent(false);
    EXPECT_EQ(take(), (Log{"n:exiting", "n.kid:exiting", "n:exit", "n.kid:exit"}));
    director().getRunningScene()->addChild(n);
    // Drops the enter events of the second adding; only the removal is of interest below.
    take();
    // Without an argument the removal also cleans up, and only after the whole subtree has exited.
    n->removeFromParent();
    EXPECT_EQ(take(), (Log{"n:exiting", "n.kid:exiting", "n:exit", "n.kid:exit", "n:cleanup",
                           "n.kid:cleanup"}));
}

TEST_F(NodeEventsTest, ReplaceWithoutFade) {
    director().runWithScene(scene("A"));
    take();
    director().replaceScene(scene("B"));
    EXPECT_TRUE(take().empty()); // applied on the next step, never inside a caller's callback
    advance(1.0 / 60);
    // Without a fade the two scenes never overlap: A exits and is cleaned up before B receives its
    // first event.
    EXPECT_EQ(take(),
              (Log{"A:exiting", "A.child:exiting", "A:exit", "A.child:exit", "A:cleanup",
                   "A.child:cleanup", "B:enter", "B.child:enter", "B:entered", "B.child:entered"}));
}

TEST_F(NodeEventsTest, ReplaceWithFade) {
    director().runWithScene(scene("A"));
    take();
    director().replaceScene(scene("B"), 0.5f);
    advance(1.0 / 60);
    EXPECT_TRUE(director().isInTransition());
    // While the fade runs both scenes are live: A has begun to exit but has not left, and B has
    // entered but is not yet told that the transition is over.
    EXPECT_EQ(take(), (Log{"A:exiting", "A.child:exiting", "B:enter", "B.child:enter"}));
    // The clock stands at about 0.417 of the 0.5 seconds here, so nothing may be sent yet. The
    // next 0.1 brings it to about 0.517 and ends the fade.
    advance(0.4);
    EXPECT_TRUE(take().empty());
    advance(0.1);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(take(), (Log{"A:exit", "A.child:exit", "A:cleanup", "A.child:cleanup", "B:entered",
                           "B.child:entered"}));
}

TEST_F(NodeEventsTest, OldSceneIsReleasedAfterTheFade) {
    director().runWithScene(Scene::create());
    const long before = Node::liveCount();
    director().replaceScene(Scene::create(), 0.2f);
    advance(0.5);
    // One scene was alive before and one is alive now. A higher count would mean that the old
    // scene, or something made for the fade, is still held.
    EXPECT_EQ(Node::liveCount(), before);
}

TEST_F(NodeEventsTest, PushKeepsTheSceneBelowAndPopBringsItBack) {
    director().runWithScene(scene("A"));
    take();
    director().pushScene(scene("B"));
    advance(1.0 / 60);
    EXPECT_EQ(director().sceneStackDepth(), 2u);
    // A exits but gets no cleanup, because it stays on the stack and has to enter again after the
    // pop.
    EXPECT_EQ(take(), (Log{"A:exiting", "A.child:exiting", "A:exit", "A.child:exit", "B:enter",
                           "B.child:enter", "B:entered", "B.child:entered"}));
    director().popScene(0.2f);
    advance(0.3);
    EXPECT_EQ(director().sceneStackDepth(), 1u);
    EXPECT_EQ(take(), (Log{"B:exiting", "B.child:exiting", "A:enter", "A.child:enter", "B:exit",
                           "B.child:exit", "B:cleanup", "B.child:cleanup", "A:entered",
                           "A.child:entered"}));
    director().popScene(); // nothing below: logged and ignored
    advance(0.1);
    EXPECT_EQ(director().sceneStackDepth(), 1u);
}

TEST_F(NodeEventsTest, ChangesAskedDuringAFadeWaitForIt) {
    director().runWithScene(scene("A"));
    director().replaceScene(scene("B"), 0.2f);
    advance(0.05);
    // Asked 0.05 seconds into a fade of 0.2, so it has to wait for the remaining 0.15.
    director().replaceScene(scene("C"));
    take();
    // The fade is at 0.15 seconds now and still silent; the next 0.1 takes it past 0.2, and the
    // waiting change follows within that same advance.
    advance(0.1);
    EXPECT_TRUE(take().empty());
    advance(0.1);
    const Log events = take();
    // front() and back() need at least one event, so an empty log has to stop the test here.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "A:exit");
    EXPECT_EQ(events.back(), "C.child:entered");
}

TEST_F(NodeEventsTest, PopsAndAReplaceAskedTogetherEnterOnlyTheFinalScene) {
    director().runWithScene(scene("A"));
    director().pushScene(scene("B"));
    advance(1.0 / 60);
    director().pushScene(scene("C"));
    advance(1.0 / 60);
    take();
    // All three requests are made before the next step: the pops take off C and then B, and the
    // replace swaps A for D.
    director().popScene();
    director().popScene();
    director().replaceScene(scene("D"));
    advance(1.0 / 60);
    EXPECT_EQ(director().sceneStackDepth(), 1u);
    // B and A get no enter event on the way down. They had already exited when they were covered,
    // so cleanup is all they still need, and it comes after D has entered.
    EXPECT_EQ(take(),
              (Log{"C:exiting", "C.child:exiting", "C:exit", "C.child:exit", "C:cleanup",
                   "C.child:cleanup", "D:enter", "D.child:enter", "D:entered", "D.child:entered",
                   "B:cleanup", "B.child:cleanup", "A:cleanup", "A.child:cleanup"}));
}

} // namespace
