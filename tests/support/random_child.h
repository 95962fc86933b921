#pragma once
// The whole game played as a four-year-old plays it: taps anywhere and on whatever is drawn
// (menus, Home, back, forward, popups, cars, pictures, tools, the cards of questions and
// adverts), mashing, long holds, drags, two fingers at once, taps at the moment a card goes by
// itself, and waits, all from a seed; with trips away, it also leaves the app and comes back
// at random moments, a finger down or not, and touches whatever the return shows (the
// resume cover among them). Touches come only on whole frames and after the first, as the
// program gets them, so the touch list replays (the trips away are listed beside it).
#include "engine/math.h"
#include "game/core/run_settings.h"
#include "tests/support/game_harness.h"
#include "tests/support/touch_log.h"

#include <cstdint>
#include <random>
#include <string>

namespace bwtest {

// The seed random play uses for a flavour on a device frame.
uint32_t randomPlaySeed(G::Flavour flavour, eng::Size frame);

class RandomChild {
public:
    // Steps the program's first frame.
    RandomChild(GameHarness& game, uint32_t seed, bool tripsAway = false);
    RandomChild(const RandomChild&) = delete;
    RandomChild& operator=(const RandomChild&) = delete;

    // One gesture, ended with the finger up; returns what it was.
    std::string step();
    // Every touch so far, one a line in the recorder's format.
    std::string touchList() const { return touches_.lines(); }
    // The run times of the trips away, one a line.
    const std::string& tripList() const { return trips_; }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // Steps whole frames, as many as make up `seconds`.
    void wait(float seconds);
    void tap(eng::Vec2 at);
    std::string twoFingers();
    std::string tapAsACardGoes();
    std::string tripAway();
    eng::Vec2 anywhere();
    // The centre of a node drawn on the screen now, the buttons and tools among them: what a
    // child's eye goes to. A card, a popup or the check list over the screen is all the child
    // sees while it is up.
    eng::Vec2 somethingDrawn();

    GameHarness& game_;
    std::mt19937 rng_;
    bool tripsAway_;
    TouchLog touches_;
    std::string trips_;
};

// The program's options that replay `touchFile` headless on the flavour and device and print
// where it ended at run time `end` (the director's runTime()).
std::string replayArguments(G::Flavour flavour, const std::string& device,
                            const std::string& touchFile, double end);

} // namespace bwtest
