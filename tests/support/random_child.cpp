/*
 * Plays the game from one seeded generator, a gesture per call of step(). The kind of gesture, its
 * places and its pauses are all drawn from that generator, so the order of the draws is part of
 * the result: a draw added or moved changes whatever comes after it. Places come mostly from a
 * walk over the visible nodes below whatever stands in front, and touches go to the harness with
 * whole frames stepped between them. The finger or fingers of a gesture are lifted before it
 * returns, except that a trip away may leave a lift untold.
 */
#include "tests/support/random_child.h"

#include "engine/director.h"
#include "game/autoplay/screen.h"
#include "game/core/device_profile.h"
#include "game/menus/parent_gate.h"
#include "game/spa/spa_scene.h"
#include "game/ui/check_list.h"
#include "platform/modal_card.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace bwtest {

namespace {

constexpr float kFrame = 1.0f / 60;

// Random offsets can carry a point past an edge; it comes back to the nearest point of the visible
// area. With an origin of 0 and a width of 480, an x of 500 becomes 480.
eng::Vec2 onScreen(eng::Vec2 p) {
    return {std::clamp(p.x, G::visibleOrigin.x, G::visibleOrigin.x + G::visibleSize.width),
            std::clamp(p.y, G::visibleOrigin.y, G::visibleOrigin.y + G::visibleSize.height)};
}

// What stands in front of the screen: the program's card, else the grown-ups' gate, a popup or
// the spa's check list, else the whole screen.
eng::Node* inFront(eng::Scene& scene) {
    // Walked from the last child to the first, so of several visible cards the one latest in the
    // list is taken.
    for (auto it = scene.getChildren().rbegin(); it != scene.getChildren().rend(); ++it)
        if ((*it)->isVisible() && dynamic_cast<platform::ModalCard*>(it->get()))
            return it->get();
    if (eng::Node* gate = scene.getChildByTag(parent_gate::tagGate); gate && gate->isVisible())
        return gate;
    if (eng::Node* popup = autoplay::topPopup())
        return popup;
    // The check list counts as in front only while the spa's dark layer is visible; without that
    // the spa is played like any other screen.
    if (SpaScene* spa = autoplay::spaRoot();
        spa && spa->darkLayer && spa->darkLayer->isVisible() && spa->checkList)
        return spa->checkList.get();
    return &scene;
}

} // namespace

uint32_t randomPlaySeed(G::Flavour flavour, eng::Size frame) {
    // The width is cut to a whole number and the height plays no part: a width of 1024 with a
    // flavour numbered 2 gives 1024 * 31 + 2 = 31746.
    return uint32_t(int(frame.width) * 31 + int(flavour));
}

// The harness is held by reference, so it must outlive this object.
RandomChild::RandomChild(GameHarness& game, uint32_t seed, bool tripsAway)
    : game_(game), rng_(seed), tripsAway_(tripsAway) {
    // No touch reaches the program before its first frame.
    wait(kFrame);
}

std::string RandomChild::step() {
    // Both ends of the range can be drawn. Without trips it stops at 11, so case 12 cannot come
    // up, while 10 and 11 fall to the default and wait. The wider range also means that one seed
    // plays differently with trips on.
    switch (pick(0, tripsAway_ ? 12 : 11)) {
    case 0:
        tap(anywhere());
        return "tap";
    case 1:
    case 2:
    case 3:
        tap(somethingDrawn());
        return "tap on something drawn";
    case 4: {
        const eng::Vec2 at = pick(0, 1) ? somethingDrawn() : anywhere();
        for (int i = pick(3, 6); i > 0; --i) {
            // The offsets are taken from the fixed first spot and do not add up, so the taps stay
            // within 8 units of it on each axis. The braces make x be drawn before y, which keeps
            // the sequence the same on every compiler.
            tap(onScreen(at + eng::Vec2{float(pick(-8, 8)), float(pick(-8, 8))}));
            wait(kFrame);
        }
        return "mash";
    }
    case 5:
    case 6: {
        eng::Vec2 at = somethingDrawn();
        game_.touch(eng::TouchPhase::Began, at);
        for (int i = pick(2, 30); i > 0; --i) {
            // Here the offsets do add up: the finger wanders on from its last place, up to 60
            // units a move on each axis.
            at = onScreen(at + eng::Vec2{float(pick(-60, 60)), float(pick(-60, 60))});
            game_.touch(eng::TouchPhase::Moved, at);
            // About one move in four is followed by a frame, so several moves may reach the game
            // within the same frame.
            if (pick(0, 3) == 0)
                wait(kFrame);
        }
        game_.touch(eng::TouchPhase::Ended, at);
        return "drag";
    }
    case 7: {
        const eng::Vec2 at = somethingDrawn();
        game_.touch(eng::TouchPhase::Began, at);
        // Half a second to two seconds in tenths: a draw of 5 gives 0.5 s, which is 30 frames.
        wait(float(pick(5, 20)) / 10);
        game_.touch(eng::TouchPhase::Ended, at);
        return "long hold";
    }
    case 8:
        return twoFingers();
    case 9:
        return tapAsACardGoes();
    case 12:
        return tripAway();
    default:
        wait(float(pick(0, 20)) / 10);
        return "wait";
    }
}

// The second finger lands while the first is down; either may lift first.
std::string RandomChild::twoFingers() {
    // Both places are chosen before either finger lands, so the second may no longer match what is
    // drawn once the first has had its effect.
    eng::Vec2 at[2] = {somethingDrawn(), somethingDrawn()};
    game_.touch(eng::TouchPhase::Began, at[0], 0);
    // With a draw of 0 both fingers land in the same frame.
    wait(kFrame * float(pick(0, 3)));
    game_.touch(eng::TouchPhase::Began, at[1], 1);
    bool up[2] = {false, false};
    for (int i = pick(2, 12); i > 0; --i) {
        const int f = pick(0, 1);
        // A turn that falls on a lifted finger is used up without a touch, so there can be fewer
        // moves than the number drawn.
        if (up[f])
            continue;
        at[f] = onScreen(at[f] + eng::Vec2{float(pick(-40, 40)), float(pick(-40, 40))});
        game_.touch(eng::TouchPhase::Moved, at[f], f);
        if (pick(0, 5) == 0) { // one lifts, and may land again
            game_.touch(eng::TouchPhase::Ended, at[f], f);
            // Half of the lifted fingers stay up for the rest of the gesture; the others land
            // again at the same point with no frame between.
            up[f] = pick(0, 1) == 0;
            if (!up[f])
                game_.touch(eng::TouchPhase::Began, at[f], f);
        }
        if (pick(0, 2) == 0)
            wait(kFrame);
    }
    // Fingers still down are lifted in a random order; one already up must not be ended twice.
    const int first = pick(0, 1);
    for (int f : {first, 1 - first})
        if (!up[f])
            game_.touch(eng::TouchPhase::Ended, at[f], f);
    return "two fingers";
}

// A card that closes by itself (an advert) goes at a moment the child does not know: the tap
// comes at a random frame of its life, up to the very frame it goes.
std::string RandomChild::tapAsACardGoes() {
    // Looks the card up afresh on every call, as the running scene may change between frames. The
    // casts give every return the same type, which the lambda needs.
    const auto card = [] {
        eng::Scene* scene = eng::Director::getInstance().getRunningScene();
        if (!scene)
            return static_cast<eng::Node*>(nullptr);
        for (const auto& child : scene->getChildren())
            if (dynamic_cast<platform::ModalCard*>(child.get()))
                return child.get();
        return static_cast<eng::Node*>(nullptr);
    };
    eng::Node* const shown = card();
    // Waits at most 240 frames, four seconds, and stops early when the first card found changes:
    // it goes, another takes its place, or one appears where there was none. The old pointer is
    // compared but not followed, since its card may be gone by then.
    for (int frames = pick(0, 240); frames > 0 && card() == shown; --frames)
        game_.step(kFrame, kFrame);
    tap(somethingDrawn());
    return shown ? "tap as a card goes" : "tap after a wait";
}

// Away and back at a random moment, maybe with a finger down that lifts while away or is
// never seen to lift; then the first touch after the return, on whatever it shows.
std::string RandomChild::tripAway() {
    const bool held = pick(0, 1) == 0;
    const eng::Vec2 at = somethingDrawn();
    if (held) {
        game_.touch(eng::TouchPhase::Began, at);
        wait(kFrame * float(pick(1, 20)));
    }
    char line[64];
    // Noted before leaving, so the line holds the run time at which the trip began.
    std::snprintf(line, sizeof line, "away at %.6f\n", eng::Director::getInstance().runTime());
    trips_ += line;
    game_.goAway();
    if (held) {
        // The lift happens where the game cannot see it: while away, or not at all.
        if (pick(0, 1) == 0)
            game_.touch(eng::TouchPhase::Ended, at);
    }
    game_.comeBack();
    wait(kFrame * float(pick(0, 12)));
    // Looked up again after the return, because something else may stand in front by now.
    const eng::Vec2 next = somethingDrawn();
    game_.touch(eng::TouchPhase::Began, next);
    wait(kFrame * float(pick(1, 20)));
    game_.touch(eng::TouchPhase::Ended, next);
    return held ? "trip away with a finger down" : "trip away";
}

void RandomChild::wait(float seconds) {
    // Rounded, not cut: 0.5 s over a sixtieth may come out a hair under 30 as a float, and cutting
    // would lose a frame.
    for (long frames = std::lround(seconds / kFrame); frames > 0; --frames)
        game_.step(kFrame, kFrame);
}

void RandomChild::tap(eng::Vec2 at) {
    game_.touch(eng::TouchPhase::Began, at);
    // Without this frame the press and the lift would reach the game at the same moment.
    wait(kFrame);
    game_.touch(eng::TouchPhase::Ended, at);
}

eng::Vec2 RandomChild::anywhere() {
    return G::visibleOrigin + eng::Vec2{float(pick(0, int(G::visibleSize.width))),
                                        float(pick(0, int(G::visibleSize.height)))};
}

eng::Vec2 RandomChild::somethingDrawn() {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!scene)
        return anywhere();
    eng::Node* front = inFront(*scene);
    std::vector<eng::Vec2> places;
    const eng::Rect screen{G::visibleOrigin.x, G::visibleOrigin.y, G::visibleSize.width,
                           G::visibleSize.height};
    // The lambda is handed itself as its first argument so that it can recurse. A hidden node ends
    // the walk below it, while one with no size or with its centre off the screen still has its
    // children visited.
    const auto collect = [&](auto&& self, eng::Node& node) -> void {
        if (!node.isVisible())
            return;
        const eng::Size size = node.getContentSize();
        if (size.width > 0 && size.height > 0) {
            const eng::Vec2 centre = autoplay::centreOf(node);
            if (screen.containsPoint(centre))
                places.push_back(centre);
        }
        for (const auto& child : node.getChildren())
            self(self, *child);
    };
    collect(collect, *front);
    if (places.empty())
        return anywhere();
    // Each collected centre has the same chance whatever the node's size, so nodes that share a
    // centre make that point likelier.
    return places[size_t(pick(0, int(places.size()) - 1))];
}

std::string replayArguments(G::Flavour flavour, const std::string& device,
                            const std::string& touchFile, double end) {
    char quitAfter[32];
    // Six decimals, as in the trip list; an end of 12.5 is written 12.500000.
    std::snprintf(quitAfter, sizeof quitAfter, "%.6f", end);
    // The quotes keep a path with spaces as one word, so the path must not hold a single quote.
    // The device goes in unquoted and has to be one plain word.
    return std::string("--headless --platform ") + G::flavourName(flavour) + " --device " + device +
           " --replay '" + touchFile + "' --quit-after " + quitAfter;
}

} // namespace bwtest
