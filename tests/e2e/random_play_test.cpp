// The whole game played as a four-year-old plays it, from the title screen on: taps anywhere
// and on whatever is drawn (menus, Home, back, forward, popups, cars, pictures, tools),
// mashing, long holds, drags and waits, with the questions answered yes or no at random.
// After every step nothing may be left that no child can undo: no responder keeps the touch
// with no finger down, no effect loop plays on whose screen has gone, and in the spa one
// toolbox stands with all its tools at hand whenever the boxes stand still. Then the scripted
// child takes over from wherever the play stopped and must still finish the spa, the dress-up
// and the way home. A failure prints its seed and the touches in the recorder's format, timed
// from program start.
#include "engine/director.h"
#include "game/autoplay/player.h"
#include "game/autoplay/screen.h"
#include "game/core/device_profile.h"
#include "tests/support/game_harness.h"
#include "tests/support/spa_toolbox_check.h"
#include "tests/support/touch_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace {

struct Case {
    G::Flavour flavour;
    const char* device;
    eng::Size frame;
    int car; // the scripted child's spa car
};

constexpr int kSteps = 300;
// Game time the scripted child has to finish the visit from wherever it takes over: a whole
// visit from the title takes about four minutes.
constexpr double kFinishSeconds = 480;

class RandomChild {
public:
    RandomChild(bwtest::GameHarness& game, uint32_t seed) : game_(game), rng_(seed) {
        for (int i = 0; i < 1000; ++i)
            game_.bridge().alertAnswers.push_back(pick(0, 1) ? "alertViewYes" : "alertViewNo");
    }
    RandomChild(const RandomChild&) = delete;
    RandomChild& operator=(const RandomChild&) = delete;

    std::string touchList() const { return touches_.lines(); }

    // One gesture, ended with the finger up; returns what it was.
    std::string step() {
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
                tap(onScreen(at + eng::Vec2{float(pick(-8, 8)), float(pick(-8, 8))}));
                game_.step(0.02f);
            }
            return "mash";
        }
        case 5:
        case 6: {
            eng::Vec2 at = somethingDrawn();
            game_.touch(eng::TouchPhase::Began, at);
            for (int i = pick(2, 30); i > 0; --i) {
                at = onScreen(at + eng::Vec2{float(pick(-60, 60)), float(pick(-60, 60))});
                game_.touch(eng::TouchPhase::Moved, at);
                if (pick(0, 3) == 0)
                    game_.step(1.0f / 60);
            }
            game_.touch(eng::TouchPhase::Ended, at);
            return "drag";
        }
        case 7: {
            const eng::Vec2 at = somethingDrawn();
            game_.touch(eng::TouchPhase::Began, at);
            game_.step(float(pick(5, 20)) / 10);
            game_.touch(eng::TouchPhase::Ended, at);
            return "long hold";
        }
        default:
            game_.step(float(pick(0, 20)) / 10);
            return "wait";
        }
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    void tap(eng::Vec2 at) {
        game_.touch(eng::TouchPhase::Began, at);
        game_.step(1.0f / 60);
        game_.touch(eng::TouchPhase::Ended, at);
    }
    eng::Vec2 anywhere() {
        return G::visibleOrigin + eng::Vec2{float(pick(0, int(G::visibleSize.width))),
                                            float(pick(0, int(G::visibleSize.height)))};
    }
    static eng::Vec2 onScreen(eng::Vec2 p) {
        return {std::clamp(p.x, G::visibleOrigin.x, G::visibleOrigin.x + G::visibleSize.width),
                std::clamp(p.y, G::visibleOrigin.y, G::visibleOrigin.y + G::visibleSize.height)};
    }
    // The centre of a node drawn on the screen now, the buttons and tools among them: what a
    // child's eye goes to.
    eng::Vec2 somethingDrawn() {
        std::vector<eng::Vec2> places;
        const eng::Rect screen{G::visibleOrigin.x, G::visibleOrigin.y, G::visibleSize.width,
                               G::visibleSize.height};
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
        if (eng::Scene* scene = eng::Director::getInstance().getRunningScene())
            collect(collect, *scene);
        if (places.empty())
            return anywhere();
        return places[size_t(pick(0, int(places.size()) - 1))];
    }

    bwtest::GameHarness& game_;
    std::mt19937 rng_;
    bwtest::TouchLog touches_;
};

// Notes on which screen each effect loop started, to tell a loop that outlived its screen.
class LoopWatch {
public:
    explicit LoopWatch(const eng::RecordingAudio& audio) : audio_(audio) {}
    std::string fault() {
        const eng::Scene* running = eng::Director::getInstance().getRunningScene();
        for (int handle : audio_.loopingHandles) {
            const auto [it, isNew] = startedOn_.try_emplace(handle, running);
            if (!isNew && it->second != running)
                return "an effect loop (handle " + std::to_string(handle) +
                       ") plays on after its screen has gone";
        }
        return "";
    }

private:
    const eng::RecordingAudio& audio_;
    std::map<int, const eng::Scene*> startedOn_;
};

std::string stuckResponder() {
    // A screen that has stopped taking touches (a car chosen, the screen on its way out) may
    // keep the touch it stopped in; it matters once touches come back.
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!scene || !scene->getTouchDelegate())
        return "";
    std::vector<Layer*> layers;
    for (const auto& child : scene->getChildren())
        if (auto* layer = dynamic_cast<Layer*>(child.get()))
            layers.push_back(layer);
    for (size_t i = 0; i < layers.size(); ++i)
        for (const LayerPtr& r : layers[i]->getTouchResponders()) {
            if (r->getTouchPriority() == MAX_TOUCH_PRIORITY)
                return "a responder (tag " + std::to_string(r->getTag()) + ", under tag " +
                       std::to_string(layers[i]->getTag()) +
                       ") kept the top priority after the finger left";
            layers.push_back(r.get());
        }
    return "";
}

class RandomPlay : public ::testing::TestWithParam<Case> {};

TEST_P(RandomPlay, NoScreenIsLeftInAStateAChildCannotUndo) {
    const Case c = GetParam();
    const uint32_t seed = uint32_t(int(c.frame.width) * 31 + int(c.flavour));
    bwtest::GameHarness game({.flavour = c.flavour, .frame = c.frame});
    ASSERT_TRUE(game.startedOk());
    RandomChild child(game, seed);
    LoopWatch loops(game.audio());
    bwtest::ToolboxWatch toolboxes;
    std::string fault;
    std::map<std::string, int> screens;
    for (int step = 0; step < kSteps && fault.empty(); ++step) {
        const std::string last = child.step();
        ++screens[autoplay::screenName(autoplay::currentScreen())];
        fault = stuckResponder();
        if (fault.empty())
            fault = loops.fault();
        if (fault.empty())
            fault = toolboxes.fault();
        if (!fault.empty())
            fault = "after step " + std::to_string(step) + " (" + last + ", on the " +
                    autoplay::screenName(autoplay::currentScreen()) + "): " + fault;
    }
    // Whatever the child left, the scripted child finishes the spa and the dress-up from there
    // and goes home: the questions are answered yes now.
    if (fault.empty()) {
        game.bridge().alertAnswers.clear();
        autoplay::Player finisher(autoplay::Plan{.spaCar = c.car, .spaSetting = c.car % 4 + 1},
                                  autoplay::Player::Start::WhereItIs);
        std::vector<std::string> moments;
        finisher.onMoment = [&](const std::string& m) { moments.push_back(m); };
        const double end = eng::Director::getInstance().now() + kFinishSeconds;
        while (!finisher.finished() && eng::Director::getInstance().now() < end) {
            game.step(1.0f / 30, 1.0f / 30);
            finisher.tick();
        }
        const auto saw = [&](const char* m) {
            return std::find(moments.begin(), moments.end(), m) != moments.end();
        };
        if (!finisher.failure().empty())
            fault = "the scripted child stopped: " + finisher.failure();
        else if (!finisher.finished())
            fault = "the scripted child did not finish within " +
                    std::to_string(int(kFinishSeconds)) + " s, on the " +
                    autoplay::screenName(autoplay::currentScreen());
        else if (!saw("twelve marks") || !saw("saved picture") || !saw("home"))
            fault = "the scripted child went home without the twelve marks and a picture";
    }
    std::string seen;
    for (const auto& [screen, steps] : screens)
        seen += " " + screen + " " + std::to_string(steps);
    EXPECT_EQ(fault, "") << "seed " << seed << "; screens and steps:" << seen
                         << "\nTo play it again, save the touches below to a file and run\n"
                         << "  bubblywheels --platform " << G::flavourName(c.flavour)
                         << " --device " << c.device << " --replay FILE\n"
                         << "(the questions were answered at random here; in the program they "
                            "wait for a touch)\n"
                         << child.touchList();
}

std::vector<Case> everyFlavourAndDevice() {
    std::vector<Case> cases;
    for (G::Flavour flavour : {G::Flavour::Desktop, G::Flavour::IOS, G::Flavour::Android})
        for (const Case& d :
             {Case{flavour, "iphone4", {960, 640}, 0}, Case{flavour, "iphone5", {1136, 640}, 0},
              Case{flavour, "ipad", {2048, 1536}, 0}}) {
            cases.push_back(d);
            cases.back().car = int(cases.size() - 1) % 4 + 1;
        }
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(G::flavourName(info.param.flavour)) + "_" + info.param.device;
}

INSTANTIATE_TEST_SUITE_P(EveryFlavourAndDevice, RandomPlay,
                         ::testing::ValuesIn(everyFlavourAndDevice()), caseName);

} // namespace
