// The grown-ups' gate before anything leaves the game, played through touches on its drawn
// buttons: a child's taps, presses and scribbles never get through; three seconds of holding do.
#include "engine/director.h"
#include "game/menus/parent_gate.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

using bwtest::GameHarness;
using eng::TouchPhase;

// Null means no running scene or no gate on it; the tests read it as the gate being gone.
parent_gate::Gate* gateOn(const GameHarness& game) {
    return game.scene()
               ? dynamic_cast<parent_gate::Gate*>(game.scene()->getChildByTag(parent_gate::tagGate))
               : nullptr;
}

eng::Vec2 middle(const eng::Rect& r) {
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

class ParentGate : public ::testing::Test {
protected:
    // Asks for the gate with a callback that counts passes, then picks up the new gate after one
    // frame. It must run before hold(), and again once a gate has closed, because `gate` would
    // still point at the old one. A failed ASSERT here leaves only open(), not the test that
    // called it.
    void open() {
        parent_gate::guard([this] { ++passed; });
        game.step(1.0f / 60);
        gate = gateOn(game);
        ASSERT_NE(gate, nullptr);
    }
    // Holds the button for `seconds`, then lifts the finger.
    void hold(float seconds) {
        const eng::Vec2 at = middle(gate->holdBox());
        game.touch(TouchPhase::Began, at);
        game.step(seconds);
        // A long enough hold takes the gate away during the step, so the finger is lifted only if
        // the gate is still there.
        if (gateOn(game))
            game.touch(TouchPhase::Ended, at);
    }

    GameHarness game{{.flavour = G::Flavour::Desktop}};
    parent_gate::Gate* gate = nullptr;
    int passed = 0;
};

TEST_F(ParentGate, ItsButtonsAreDrawnOnTheScreenWhereAFingerLands) {
    open();
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    for (const eng::Rect& box : {gate->holdBox(), gate->closeBox()}) {
        EXPECT_GE(box.origin.x, 0);
        EXPECT_GE(box.origin.y, 0);
        EXPECT_LE(box.origin.x + box.size.width, visible.width);
        EXPECT_LE(box.origin.y + box.size.height, visible.height);
        EXPECT_GE(box.size.width, 60); // big enough for an adult's finger
    }
    const eng::Image frame = game.render();
    const float scale = float(frame.width) / visible.width;
    // Near the rim of the round plate, clear of its white hand.
    const eng::Rect box = gate->holdBox();
    // 0.3 of the width from the centre is 60% of the way to the rim: in a box 100 wide, 30 out of
    // a radius of 50.
    const eng::Vec2 c = middle(box) + eng::Vec2{box.size.width * 0.3f, 0};
    // Image rows run down from the top while the screen's y runs up from the bottom, hence the
    // flip; `scale` turns screen units into pixels.
    const uint8_t* p = frame.pixel(int(c.x * scale), frame.height - 1 - int(c.y * scale));
    EXPECT_GT(p[2], p[0] + 60) << "the hold button's blue plate";
    if (const char* keep = std::getenv("BW_KEEP_FRAME"))
        frame.savePNG(keep);
}

TEST_F(ParentGate, ShortPressesAndTapsNeverPassAndTheRingEmptiesOnRelease) {
    open();
    // Together these last 4.9 seconds, more than the three that pass, so the zero count also shows
    // that one press adds nothing to the next.
    for (float seconds : {0.0f, 0.5f, 1.5f, 2.9f}) {
        hold(seconds);
        EXPECT_EQ(passed, 0) << seconds;
        EXPECT_EQ(gate->litBeads(), 0);
    }
    const eng::Vec2 at = middle(gate->holdBox());
    game.touch(TouchPhase::Began, at);
    game.step(1.5f);
    EXPECT_EQ(gate->litBeads(), parent_gate::beadCount / 2);
    // Sliding off the button lets go of it.
    game.touch(TouchPhase::Moved, at + eng::Vec2{0, 400});
    // With the 1.5 seconds before the slide this makes 3.5, enough to pass if the finger that slid
    // away still counted.
    game.step(2);
    game.touch(TouchPhase::Ended, at + eng::Vec2{0, 400});
    EXPECT_EQ(passed, 0);
    EXPECT_NE(gateOn(game), nullptr);
}

TEST_F(ParentGate, ThreeSecondsOfHoldingPassOnceAndTakeTheGateAway) {
    open();
    hold(3.1f);
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(gateOn(game), nullptr);
    game.step(1);
    EXPECT_EQ(passed, 1);
}

TEST_F(ParentGate, TheCrossClosesItWithoutLeavingAndAskingAgainOpensIt) {
    open();
    const eng::Vec2 x = middle(gate->closeBox());
    game.tap(x);
    EXPECT_EQ(gateOn(game), nullptr);
    EXPECT_EQ(passed, 0);
    open();
    parent_gate::guard([this] { passed += 100; }); // a second ask while it is up: ignored
    hold(3.1f);
    // The sum tells the callbacks apart: 2 would mean the closed gate's callback ran as well, 101
    // that the second ask's did.
    EXPECT_EQ(passed, 1);
}

TEST_F(ParentGate, ASeededChildScribblingForMinutesNeverGetsThrough) {
    open();
    std::mt19937 rng(7);
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    // No press outlasts 1.2 seconds, and 400 of them at 0.6 on average make about four minutes of
    // scribbling.
    std::uniform_real_distribution<float> x(0, visible.width), y(0, visible.height), press(0, 1.2f);
    int closed = 0;
    for (int i = 0; i < 400; ++i) {
        // A stray touch may hit the cross; asking again gives the remaining touches a gate to get
        // through.
        if (!gateOn(game)) {
            ++closed;
            open();
        }
        // Half the touches land on the hold button, as a curious child's would.
        const eng::Vec2 at = i % 2 ? middle(gate->holdBox()) + eng::Vec2{x(rng) / 20, y(rng) / 20}
                                   : eng::Vec2{x(rng), y(rng)};
        game.touch(TouchPhase::Began, at);
        game.step(press(rng));
        game.touch(TouchPhase::Moved, {x(rng), y(rng)});
        game.touch(TouchPhase::Ended, {x(rng), y(rng)});
    }
    EXPECT_EQ(passed, 0);
    EXPECT_GE(closed, 0);
}

TEST(ParentGateSetting, OnForTheDesktopOffForThePhonesUnlessTheRunSaysOtherwise) {
    // An empty setting leaves the choice to the flavour, while a given one wins over it both ways:
    // off on the desktop, on for Android.
    const struct {
        G::Flavour flavour;
        std::optional<bool> setting;
        bool gated;
    } cases[] = {
        {G::Flavour::Desktop, std::nullopt, true}, {G::Flavour::Desktop, false, false},
        {G::Flavour::IOS, std::nullopt, false},    {G::Flavour::Android, std::nullopt, false},
        {G::Flavour::Android, true, true},
    };
    for (const auto& c : cases) {
        GameHarness game({.flavour = c.flavour,
                          .settings = [&](G::RunSettings& s) { s.parentGate = c.setting; }});
        int ran = 0;
        parent_gate::guard([&] { ++ran; });
        game.step(1.0f / 60);
        EXPECT_EQ(ran, c.gated ? 0 : 1) << G::flavourName(c.flavour);
        EXPECT_EQ(gateOn(game) != nullptr, c.gated) << G::flavourName(c.flavour);
    }
}

} // namespace
