// The whole game played as a four-year-old plays it, from the title screen on, with the
// program's own cards for questions and adverts, which the child answers by touching them, and
// with trips away from the app and back at random moments.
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
#include "tests/support/random_child.h"
#include "tests/support/spa_toolbox_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>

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
    for (size_t i = 0; i < layers.size(); ++i) {
        // A layer still waiting for the end of a touch refuses every touch after it: on the
        // root layer, the whole screen.
        if (layers[i]->touchHasBegan)
            return "a layer (tag " + std::to_string(layers[i]->getTag()) +
                   ") still waits for the end of a touch after the finger left";
        for (const LayerPtr& r : layers[i]->getTouchResponders()) {
            if (r->getTouchPriority() == MAX_TOUCH_PRIORITY)
                return "a responder (tag " + std::to_string(r->getTag()) + ", under tag " +
                       std::to_string(layers[i]->getTag()) +
                       ") kept the top priority after the finger left";
            layers.push_back(r.get());
        }
    }
    return "";
}

struct Episode {
    std::string fault;
    int gestures = 0;
    int tripsAway = 0;
    std::string report; // on a fault: how to play it again
};

Episode play(const Case& c, uint32_t seed) {
    Episode e;
    bwtest::GameHarness game({.flavour = c.flavour, .frame = c.frame, .programServices = true});
    if (!game.startedOk()) {
        e.fault = "the game did not start";
        return e;
    }
    bwtest::RandomChild child(game, seed, true);
    LoopWatch loops(game.audio());
    bwtest::ToolboxWatch toolboxes;
    std::map<std::string, int> screens;
    for (int step = 0; step < kSteps && e.fault.empty(); ++step) {
        const std::string last = child.step();
        ++e.gestures;
        e.tripsAway += last.starts_with("trip away") ? 1 : 0;
        ++screens[autoplay::screenName(autoplay::currentScreen())];
        e.fault = stuckResponder();
        if (e.fault.empty())
            e.fault = loops.fault();
        if (e.fault.empty())
            e.fault = toolboxes.fault();
        if (!e.fault.empty())
            e.fault = "after step " + std::to_string(step) + " (" + last + ", on the " +
                      autoplay::screenName(autoplay::currentScreen()) + "): " + e.fault;
    }
    // Whatever the child left, the scripted child finishes the spa and the dress-up from there
    // and goes home, answering a question it did not ask by staying: every button it needs
    // still answers.
    if (e.fault.empty()) {
        autoplay::Player finisher(autoplay::Plan{.spaCar = c.car, .spaSetting = c.car % 4 + 1},
                                  autoplay::Player::Start::WhereItIs);
        std::vector<std::string> moments;
        finisher.onMoment = [&](const std::string& m) { moments.push_back(m); };
        const double end = eng::Director::getInstance().now() + kFinishSeconds;
        while (!finisher.finished() && eng::Director::getInstance().now() < end) {
            // Whole frames, as the program steps them: its touches replay too.
            game.step(1.0f / 30, 1.0f / 60);
            finisher.tick();
        }
        const auto saw = [&](const char* m) {
            return std::find(moments.begin(), moments.end(), m) != moments.end();
        };
        if (!finisher.failure().empty())
            e.fault = "the scripted child stopped: " + finisher.failure();
        else if (!finisher.finished())
            e.fault = "the scripted child did not finish within " +
                      std::to_string(int(kFinishSeconds)) + " s, on the " +
                      autoplay::screenName(autoplay::currentScreen());
        else if (!saw("twelve marks") || !saw("saved picture") || !saw("home"))
            e.fault = "the scripted child went home without the twelve marks and a picture";
    }
    if (e.fault.empty())
        return e;
    std::string seen;
    for (const auto& [screen, steps] : screens)
        seen += " " + screen + " " + std::to_string(steps);
    e.report = "seed " + std::to_string(seed) + "; screens and steps:" + seen +
               "\nTo play it again, save the touches below to a file and run\n  bubblywheels " +
               bwtest::replayArguments(c.flavour, c.device, "FILE",
                                       eng::Director::getInstance().runTime()) +
               "\n(it prints where it ended; without --headless it plays in a window; the trips "
               "away, which a replay does not make, came at these run times:\n" +
               child.tripList() + ")\n" + child.touchList();
    return e;
}

// How many episodes each flavour and device plays: 1, or BW_RANDOM_EPISODES for a longer run
// outside CI (each a seed of its own); a summary line gives what they ran and found.
int episodeCount() {
    const char* text = std::getenv("BW_RANDOM_EPISODES");
    const int n = text ? std::atoi(text) : 1;
    return n > 0 ? n : 1;
}

class RandomPlay : public ::testing::TestWithParam<Case> {};

TEST_P(RandomPlay, NoScreenIsLeftInAStateAChildCannotUndo) {
    const Case c = GetParam();
    const int episodes = episodeCount();
    int gestures = 0, trips = 0;
    std::map<std::string, int> faults;
    std::string firstReport;
    for (int n = 0; n < episodes; ++n) {
        const uint32_t seed = bwtest::randomPlaySeed(c.flavour, c.frame) + uint32_t(n) * 7919u;
        const Episode e = play(c, seed);
        gestures += e.gestures;
        trips += e.tripsAway;
        if (e.fault.empty())
            continue;
        // Grouped by what went wrong, without the step it happened after.
        const size_t colon = e.fault.find("): ");
        ++faults[colon == std::string::npos ? e.fault : e.fault.substr(colon + 3)];
        if (firstReport.empty())
            firstReport = e.fault + "\n" + e.report;
    }
    if (episodes > 1) {
        std::printf("random play %s_%s: %d episodes, %d gestures, %d trips away, %zu kinds of "
                    "fault\n",
                    G::flavourName(c.flavour), c.device, episodes, gestures, trips, faults.size());
        for (const auto& [fault, count] : faults)
            std::printf("  %d x %s\n", count, fault.c_str());
    }
    EXPECT_EQ(firstReport, "");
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
