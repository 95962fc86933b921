/*
 * Plays the game with random gestures: step() draws a gesture, picks its place at random or from
 * the nodes now visible, and sends the touches through the harness with frames stepped between
 * them. Every random choice goes through pick() on one seeded generator, so adding, removing or
 * reordering a draw changes all the gestures after it. Time passes only through wait(), in whole
 * frames of a sixtieth of a second.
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

// Keeps points moved by a random offset within the visible area: with an origin of 0 and a width
// of 480, an x of 500 becomes 480.
eng::Vec2 onScreen(eng::Vec2 p) {
    return {std::clamp(p.x, G::visibleOrigin.x, G::visibleOrigin.x + G::visibleSize.width),
            std::clamp(p.y, G::visibleOrigin.y, G::visibleOrigin.y + G::visibleSize.height)};
}

// What stands in front of the screen: the program's card, else the grown-ups' gate, a popup or
// the spa's check list, else the whole screen.
eng::Node* inFront(eng::Scene& scene) {
    // Searches from the last child back, so of several visible cards the last in the list is
    // taken.
    for (auto it = scene.getChildren().rbegin(); it != scene.getChildren().rend(); ++it)
        if ((*it)->isVisible() && dynamic_cast<platform::ModalCard*>(it->get()))
            return it->get();
    if (eng::Node* gate = scene.getChildByTag(parent_gate::tagGate); gate && gate->isVisible())
        return gate;
    if (eng::Node* popup = autoplay::topPopup())
        return popup;
    if (SpaScene* spa = autoplay::spaRoot();
        spa && spa->darkLayer && spa->darkLayer->isVisible() && spa->checkList)
        return spa->checkList.get();
    return &scene;
}

} // namespace

uint32_t randomPlaySeed(G::Flavour flavour, eng::Size frame) {
    // Only the width and the flavour count: width 1024 with flavour value 1 gives 1024 * 31 + 1 =
    // 31745.
    return uint32_t(int(frame.width) * 31 + int(flavour));
}

RandomChild::RandomChild(GameHarness& game, uint32_t seed) : game_(game), rng_(seed) {
    // No touch reaches the program before its first frame.
    wait(kFrame);
}

std::string RandomChild::step() {
    // Ten equal chances: one for a tap anywhere, three for a tap on something drawn, one for
    // mashing, two for a drag, one for a long hold and two (8 and 9) for a wait.
    switch (pick(0, 9)) {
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
            // Each offset is taken from the same starting point, so the taps stay within 8 units
            // of it on each axis. The braces fix the order of the draws, x before y, which a
            // repeatable run needs.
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
            // Here the offsets add up, so the finger wanders away from where it began.
            at = onScreen(at + eng::Vec2{float(pick(-60, 60)), float(pick(-60, 60))});
            game_.touch(eng::TouchPhase::Moved, at);
            // About one move in four is followed by a frame, so several moves can reach the
            // program within the same frame.
            if (pick(0, 3) == 0)
                wait(kFrame);
        }
        game_.touch(eng::TouchPhase::Ended, at);
        return "drag";
    }
    case 7: {
        const eng::Vec2 at = somethingDrawn();
        game_.touch(eng::TouchPhase::Began, at);
        // Holds for 0.5 to 2 seconds, which is 30 to 120 frames.
        wait(float(pick(5, 20)) / 10);
        game_.touch(eng::TouchPhase::Ended, at);
        return "long hold";
    }
    default:
        wait(float(pick(0, 20)) / 10);
        return "wait";
    }
}

void RandomChild::wait(float seconds) {
    // Rounds instead of truncating, so a quotient just under a whole number does not lose a frame.
    // A wait of 0 steps none.
    for (long frames = std::lround(seconds / kFrame); frames > 0; --frames)
        game_.step(kFrame, kFrame);
}

void RandomChild::tap(eng::Vec2 at) {
    game_.touch(eng::TouchPhase::Began, at);
    // The frame between the two phases lets the program run once with the finger down.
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
    // A hidden node hides its whole subtree, while a visible node without a size adds no place but
    // still has its children searched.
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
    // pick() includes both ends, hence the - 1; the check for an empty list above keeps the upper
    // end from falling below 0.
    return places[size_t(pick(0, int(places.size()) - 1))];
}

std::string replayArguments(G::Flavour flavour, const std::string& device,
                            const std::string& touchFile, double end) {
    char quitAfter[32];
    std::snprintf(quitAfter, sizeof quitAfter, "%.6f", end);
    // The quotes keep a file path with spaces as one argument when a shell splits the line.
    return std::string("--headless --platform ") + G::flavourName(flavour) + " --device " + device +
           " --replay '" + touchFile + "' --quit-after " + quitAfter;
}

} // namespace bwtest
