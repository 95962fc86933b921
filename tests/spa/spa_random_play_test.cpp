// The spa played as a four-year-old plays it: random taps, mashing, drags of tools as they fly
// in, long holds, the menu's reset and the toolbox icons at any moment. After every step the
// visit must still make sense, and afterwards a child who plays properly must still finish all
// twelve tasks from wherever the random play left the visit. A failure prints its seed and the
// touches, one a line in the recorder's format.
#include "game/core/device_profile.h"
#include "game/menus/menu_layer.h"
#include "tests/spa/spa_child.h"
#include "tests/support/spa_toolbox_check.h"
#include "tests/support/touch_log.h"

#include <algorithm>
#include <random>

namespace {

using namespace spatest;

struct Case {
    G::Flavour flavour;
    eng::Size frame;
    int car;
};

constexpr int kSteps = 250;

class RandomChild {
public:
    RandomChild(SpaVisit& v, uint32_t seed) : v_(v), rng_(seed) {}

    std::string touchList() const { return touches_.lines(); }

    // One gesture; returns what it was.
    std::string step() {
        switch (pick(0, 8)) {
        case 0:
            v_.tap(anywhere());
            return "tap";
        case 1: {
            const eng::Vec2 at = anywhere();
            for (int i = pick(3, 6); i > 0; --i) {
                v_.tap(onScreen(at + eng::Vec2{float(pick(-8, 8)), float(pick(-8, 8))}));
                v_.harness.step(0.02f);
            }
            return "mash";
        }
        case 2:
        case 3:
            dragATool();
            return "drag a tool";
        case 4: {
            const eng::Vec2 at = anywhere();
            v_.press(at);
            v_.harness.step(float(pick(5, 20)) / 10);
            v_.release(at);
            return "long hold";
        }
        case 5:
            v_.tap(v_.centreOf(*box(v_.spa->state.currentToolbox()).getTool(1, 1)));
            return "toolbox icon";
        case 6:
            resetFromTheMenu();
            return "reset";
        default:
            v_.harness.step(float(pick(0, 15)) / 10);
            return "wait";
        }
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // A point on the screen off the menu's buttons: the menu's own screens are not this
    // test's (the reset gesture below goes through the menu on purpose).
    eng::Vec2 anywhere() {
        for (;;) {
            const eng::Vec2 at =
                G::visibleOrigin + eng::Vec2{float(pick(0, int(G::visibleSize.width))),
                                             float(pick(0, int(G::visibleSize.height)))};
            if (!v_.spa->menu->touchHit(at.x, at.y))
                return at;
        }
    }
    static eng::Vec2 onScreen(eng::Vec2 p) {
        return {std::clamp(p.x, G::visibleOrigin.x, G::visibleOrigin.x + G::visibleSize.width),
                std::clamp(p.y, G::visibleOrigin.y, G::visibleOrigin.y + G::visibleSize.height)};
    }
    SpaToolBox& box(int n) const { return n == 1 ? *v_.spa->toolbox1 : *v_.spa->toolbox2; }
    // Grabs a tool of either box wherever it is drawn, moving or not, and scribbles with it.
    void dragATool() {
        const int b = v_.spa->toolbox2->isVisible() && pick(0, 1) ? 2 : 1;
        ToolLayer* t = box(b).getTool(1, pick(2, 7)).get();
        if (!t)
            return;
        eng::Vec2 at = v_.centreOf(*t);
        v_.press(at);
        for (int i = pick(2, 30); i > 0; --i) {
            at = onScreen(at + eng::Vec2{float(pick(-60, 60)), float(pick(-60, 60))});
            v_.move(at);
            if (pick(0, 3) == 0)
                v_.harness.step(1.0f / 60);
        }
        v_.release(at);
    }
    void resetFromTheMenu() {
        MenuLayer& menu = *v_.spa->menu;
        v_.tap(menu.convertToWorldSpace(menu.getChildByTag(MenuLayer::typeMenu)->getPosition()));
        v_.harness.step(float(pick(3, 10)) / 10);
        v_.tap(menu.convertToWorldSpace(menu.buttonPlaces.at(MenuLayer::typeReset).expandPosition));
    }

    SpaVisit& v_;
    std::mt19937 rng_;
    bwtest::TouchLog touches_;
};

// Whatever the moment: no responder still holds the touch with no finger down, the visit's
// toolbox is the one marked current, and only tools of a shown box are drawn.
std::string stepFault(const SpaVisit& v) {
    std::vector<Layer*> layers{v.spa.get()};
    for (size_t i = 0; i < layers.size(); ++i)
        for (const LayerPtr& r : layers[i]->getTouchResponders()) {
            if (r->getTouchPriority() == MAX_TOUCH_PRIORITY)
                return "a responder kept the top priority after the finger left";
            layers.push_back(r.get());
        }
    const int current = v.spa->state.currentToolbox();
    if (!(current == 1 ? v.spa->toolbox1 : v.spa->toolbox2)->isCurrrentBench)
        return "the visit's toolbox is not the current one";
    // Pictures are let go of only where nothing shows them and no tool still paints them in.
    for (const spa_model::Part& p : spa_model::modelParts(v.spa->car))
        if (auto* part = dynamic_cast<eng::Sprite*>(v.spa->part(p.tag));
            part && part->isVisible() && !part->getTexture())
            return "the part " + p.image + " shows without its picture";
    for (const SpaTask& task : spaTasks())
        if (ScratchLayer* coat =
                task.progress.erase ? nullptr : v.spa->scratch(task.progress.layerTag);
            coat && !v.spa->state._toolUsedDone[size_t(task.entry)] && !coat->scratchSprite)
            return "task " + std::to_string(task.entry) + " has no picture to paint in";
    return "";
}

// A child who plays properly, from wherever the visit stands once the screen is clear: each task
// not yet ticked, with its box brought in first.
void finishTheVisit(SpaVisit& v) {
    clearTheScreen(v);
    using Play = void (*)(SpaVisit&);
    const Play plays[] = {
        brushLeaves, foamCar,   showerCar, scrubMud,    dropEyes, brushTeethAndRinse,
        fixPaint,    pumpTyres, pickTins,  scrubWheels, waxCar,   perfumeCar};
    for (int round = 0; round < 3; ++round)
        for (int entry = 1; entry <= 12; ++entry) {
            if (v.spa->checkList->isDone(entry))
                continue;
            const int box = SpaState::toolboxOf(entry);
            v.harness.step(3);
            if (v.spa->state.settledToolbox() != box) {
                v.tap(v.centreOf(*(box == 1 ? v.spa->toolbox2 : v.spa->toolbox1)->getTool(1, 1)));
                v.harness.step(3);
            }
            plays[entry - 1](v);
        }
}

class SpaRandomPlay : public ::testing::TestWithParam<Case> {};

TEST_P(SpaRandomPlay, EveryStateAChildReachesStillEndsInAFinishedVisit) {
    const Case c = GetParam();
    const uint32_t seed = uint32_t(c.car * 7919 + int(c.frame.width) + int(c.flavour));
    SpaVisit v({.car = c.car, .spa = c.car, .frame = c.frame, .flavour = c.flavour});
    // "No" to going home: the child stays in the spa.
    v.harness.bridge().alertAnswers.assign(1000, "alertViewNo");
    RandomChild child(v, seed);
    v.passIntro();
    bwtest::ToolboxWatch toolboxes;
    std::string fault;
    std::string last;
    for (int step = 0; step < kSteps && fault.empty() && v.spa->isRunning(); ++step) {
        last = child.step();
        fault = stepFault(v);
        if (fault.empty())
            fault = toolboxes.fault();
        if (fault.empty() && step % 25 == 24) {
            v.harness.step(4.5f); // every switch asked for has run
            fault = bwtest::playedToolboxFault(*v.spa);
        }
        if (!fault.empty())
            fault = "after step " + std::to_string(step) + " (" + last + "): " + fault;
    }
    if (fault.empty() && v.spa->isRunning()) {
        finishTheVisit(v);
        if (v.spa->checkList->checkDoneCounter != 12)
            fault = "the proper child finished only " +
                    std::to_string(v.spa->checkList->checkDoneCounter) + " tasks";
    }
    if (!v.spa->isRunning() && !v.harness.audio().loopingHandles.empty())
        fault = "an effect loop plays on after the spa";
    EXPECT_EQ(fault, "") << "seed " << seed << "; touches:\n" << child.touchList();
}

std::vector<Case> everyFlavourAndDevice() {
    std::vector<Case> cases;
    int car = 1;
    for (G::Flavour flavour : {G::Flavour::Desktop, G::Flavour::IOS, G::Flavour::Android})
        for (eng::Size frame : {eng::Size{960, 640}, eng::Size{1136, 640}, eng::Size{2048, 1536}})
            cases.push_back({flavour, frame, car++ % 4 + 1});
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    return std::string(G::flavourName(c.flavour)) + "_" + std::to_string(int(c.frame.width)) + "x" +
           std::to_string(int(c.frame.height)) + "_car" + std::to_string(c.car);
}

INSTANTIATE_TEST_SUITE_P(EveryFlavourAndDevice, SpaRandomPlay,
                         ::testing::ValuesIn(everyFlavourAndDevice()), caseName);

} // namespace
