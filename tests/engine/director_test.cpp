// Screen geometry of the fixed-width fit and touch delivery: conversion from pixels, one touch
// at a time, and no touches while scenes change.
#include "tests/support/engine_fixture.h"

#include <vector>

namespace {

using bwtest::EngineFixture;
using namespace eng;

// Exercises the director's screen fit, touch delivery, key delivery, clock and default audio by
// feeding it events and comparing what comes out. A recorder node acts as the touch delegate: it
// logs each callback's name with a copy of its touch, and answers a began touch with a flag the
// test can flip. Tests set a scene running, send touches or keys straight to the director, move
// time with advance() where a fade or the clock matters, then compare the logs. Since a fade takes
// time, the steps around it must keep their order.
struct Recorder : Node, TouchDelegate {
    std::vector<std::string> events;
    std::vector<Touch> touches;
    bool claim = true;
    bool onTouchBegan(Touch& t) override { return add("began", t), claim; }
    void onTouchMoved(Touch& t) override { add("moved", t); }
    void onTouchEnded(Touch& t) override { add("ended", t); }
    void onTouchCancelled(Touch& t) override { add("cancelled", t); }
    void add(const char* e, const Touch& t) {
        events.push_back(e);
        // Stored by value, so each entry keeps the location, start and previous point as they were
        // at that event, whatever happens to the touch later.
        touches.push_back(t);
    }
};

class DirectorTest : public EngineFixture {
protected:
    // A 4-inch phone frame shown with the 3.5-inch phone's design width.
    Size frameSize() const override { return {1136, 640}; }
    // Equal heights but unequal widths keep the scale away from 1 (1136 / 960 is about 1.183), so
    // a missed pixel conversion shows in the results.
    Size designSize() const override { return {960, 640}; }

    // The delegate is handed over as a raw pointer. The returned shared_ptr keeps the recorder
    // alive for the test, even after its scene has been replaced.
    std::shared_ptr<Recorder> sceneWithRecorder() {
        auto s = runScene();
        auto r = std::make_shared<Recorder>();
        s->addChild(r);
        s->setTouchDelegate(r.get());
        return r;
    }
};

TEST_F(DirectorTest, FixedWidthFit) {
    EXPECT_FLOAT_EQ(director().getPixelsPerUnit(), 1136.0f / 960);
    EXPECT_FLOAT_EQ(director().getVisibleSize().width, 960);
    EXPECT_FLOAT_EQ(director().getVisibleSize().height, 640 * 960.0f / 1136);
    EXPECT_EQ(director().getVisibleOrigin(), (Vec2{0, 0}));
    director().setFrameSize({1024, 768});
    director().setDesignResolutionSize({1024, 768});
    EXPECT_FLOAT_EQ(director().getPixelsPerUnit(), 1);
    EXPECT_EQ(director().getVisibleSize(), (Size{1024, 768}));
}

// Pixel y runs down from the top and design y runs up from the bottom, so pixel (0, 640) becomes
// (0, 0) and pixel (1136, 0) becomes about (960, 540.8). The start point stays fixed through the
// touch, while the previous point follows the last event.
TEST_F(DirectorTest, PixelTouchesArriveInDesignUnitsWithStartAndPrevious) {
    auto r = sceneWithRecorder();
    const float ppu = director().getPixelsPerUnit();
    director().handleTouchPixels(eng::TouchPhase::Began, 0, 640); // bottom-left of the frame
    director().handleTouchPixels(eng::TouchPhase::Moved, 1136, 0);
    director().handleTouchPixels(eng::TouchPhase::Ended, 568, 320);
    ASSERT_EQ(r->events, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(r->touches[0].getLocation(), (Vec2{0, 0}));
    EXPECT_NEAR(r->touches[1].location.x, 960, 1e-3);
    EXPECT_NEAR(r->touches[1].location.y, 640 / ppu, 1e-3);
    EXPECT_EQ(r->touches[1].getPreviousLocation(), (Vec2{0, 0}));
    EXPECT_EQ(r->touches[2].getStartLocation(), (Vec2{0, 0}));
    EXPECT_EQ(r->touches[2].getPreviousLocation(), r->touches[1].location);
}

// The last argument identifies the finger. While finger 1 is down, everything from finger 2 is
// swallowed, its end included, so it can begin anew once finger 1 lifts. The observer sees the
// same accepted phases as the delegate.
TEST_F(DirectorTest, OneTouchAtATime) {
    auto r = sceneWithRecorder();
    std::vector<eng::TouchPhase> observed;
    director().touchObserver = [&](eng::TouchPhase phase, Vec2, double) {
        observed.push_back(phase);
    };
    director().handleTouch(eng::TouchPhase::Began, {10, 10}, 1);
    director().handleTouch(eng::TouchPhase::Began, {50, 50},
                           2); // a second finger: ignored to its end
    director().handleTouch(eng::TouchPhase::Moved, {55, 55}, 2);
    director().handleTouch(eng::TouchPhase::Ended, {55, 55}, 2);
    director().handleTouch(eng::TouchPhase::Moved, {12, 12}, 1);
    director().handleTouch(eng::TouchPhase::Ended, {12, 12}, 1);
    director().handleTouch(eng::TouchPhase::Began, {30, 30}, 2); // now free
    director().handleTouch(eng::TouchPhase::Cancelled, {30, 30}, 2);
    EXPECT_EQ(r->events,
              (std::vector<std::string>{"began", "moved", "ended", "began", "cancelled"}));
    using enum eng::TouchPhase;
    EXPECT_EQ(observed, (std::vector<eng::TouchPhase>{Began, Moved, Ended, Began, Cancelled}));
}

// The recorder logs before it answers, so the refused touch still shows its "began"; the move and
// the end that follow must not reach it.
TEST_F(DirectorTest, DeclinedTouchDeliversNothingMoreUntilItEnds) {
    auto r = sceneWithRecorder();
    r->claim = false;
    director().handleTouch(eng::TouchPhase::Began, {10, 10});
    director().handleTouch(eng::TouchPhase::Moved, {12, 12});
    director().handleTouch(eng::TouchPhase::Ended, {12, 12});
    EXPECT_EQ(r->events, (std::vector<std::string>{"began"}));
}

// The fade lasts 0.4 s. At 0.1 s the held touch has been cancelled and new ones are dropped; after
// 0.5 s in all the fade is over and the next touch goes to the new scene's delegate.
TEST_F(DirectorTest, TouchesDropDuringAFadeAndAHeldTouchIsCancelled) {
    auto r = sceneWithRecorder();
    director().handleTouch(eng::TouchPhase::Began, {10, 10});
    auto next = Scene::create();
    auto r2 = std::make_shared<Recorder>();
    next->addChild(r2);
    next->setTouchDelegate(r2.get());
    director().replaceScene(next, 0.4f);
    advance(0.1);
    EXPECT_EQ(r->events, (std::vector<std::string>{"began", "cancelled"}));
    director().handleTouch(eng::TouchPhase::Moved, {11, 11}); // the finger still down: nothing
    director().handleTouch(eng::TouchPhase::Ended, {11, 11});
    director().handleTouch(eng::TouchPhase::Began, {20, 20}); // during the fade: dropped
    director().handleTouch(eng::TouchPhase::Ended, {20, 20});
    advance(0.4);
    director().handleTouch(eng::TouchPhase::Began, {30, 30});
    // Still just "began" and "cancelled": neither the rest of the held touch nor the later ones
    // reached the old scene.
    EXPECT_EQ(r->events.size(), 2u);
    EXPECT_EQ(r2->events, (std::vector<std::string>{"began"}));
}

TEST_F(DirectorTest, ANewDelegateMidTouchCancelsItForTheOldOneAndTakesOnlyLaterTouches) {
    auto screen = sceneWithRecorder();
    Scene* s = director().getRunningScene();
    director().handleTouch(eng::TouchPhase::Began, {10, 10});
    auto card = std::make_shared<Recorder>();
    s->addChild(card);
    s->setTouchDelegate(card.get());
    // The cancel arrives within setTouchDelegate itself, as no time passes and no event is sent in
    // between.
    EXPECT_EQ(screen->events, (std::vector<std::string>{"began", "cancelled"}));
    director().handleTouch(eng::TouchPhase::Moved,
                           {11, 11}); // the finger that was down: nobody's any more
    director().handleTouch(eng::TouchPhase::Ended, {11, 11});
    EXPECT_TRUE(card->events.empty());
    director().handleTouch(eng::TouchPhase::Began, {20, 20});
    s->setTouchDelegate(screen.get()); // the card goes while pressed
    EXPECT_EQ(card->events, (std::vector<std::string>{"began", "cancelled"}));
    director().handleTouch(eng::TouchPhase::Ended, {20, 20});
    director().handleTouch(eng::TouchPhase::Began, {30, 30});
    director().handleTouch(eng::TouchPhase::Ended, {30, 30});
    EXPECT_EQ(screen->events, (std::vector<std::string>{"began", "cancelled", "began", "ended"}));
}

// The recorder is not added to the scene, so r is its sole owner and it dies at the closing brace,
// after the scene was given its raw pointer.
TEST_F(DirectorTest, DestroyedDelegateIsNotCalled) {
    auto s = runScene();
    {
        auto r = std::make_shared<Recorder>();
        s->setTouchDelegate(r.get());
    }
    director().handleTouch(eng::TouchPhase::Began, {1, 1}); // would be a use after free
    director().handleTouch(eng::TouchPhase::Ended, {1, 1});
    SUCCEED();
}

TEST_F(DirectorTest, KeysReachTheRunningSceneOutsideTransitions) {
    auto s = runScene();
    std::vector<Key> keys;
    s->keyHandler = [&](Key k) { keys.push_back(k); };
    director().handleKey(Key::Back);
    director().replaceScene(Scene::create(), 0.2f);
    advance(0.05);
    // Sent 0.05 s into a 0.2 s transition, so the outgoing scene's handler must not hear of it.
    director().handleKey(Key::Menu);
    EXPECT_EQ(keys, (std::vector<Key>{Key::Back}));
}

// Half a second runs, one second passes while paused, then another half runs: the clock reads 1.0,
// not 2.0.
TEST_F(DirectorTest, PausedDirectorDoesNotMoveTheClock) {
    runScene();
    advance(0.5);
    director().pause();
    advance(1);
    EXPECT_NEAR(director().now(), 0.5, 1e-4);
    director().resume();
    advance(0.5);
    EXPECT_NEAR(director().now(), 1.0, 1e-4);
}

TEST_F(DirectorTest, AudioDefaultsToRecording) {
    director().getAudio().playEffect("pop.wav");
    auto* rec = dynamic_cast<RecordingAudio*>(&director().getAudio());
    // The cast gives null for any other audio class, and the assert then stops the test before rec
    // is used.
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->countEffect("pop.wav"), 1u);
}

} // namespace
