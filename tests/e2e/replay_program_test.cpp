// A random play's printed touches, played by the program itself: saved to a file and given
// to `--replay` headless, they bring the program to where the play ended, questions and
// adverts answered by the same touches on the same cards.
#include "engine/director.h"
#include "game/autoplay/run_state.h"
#include "tests/support/game_harness.h"
#include "tests/support/program_run.h"
#include "tests/support/random_child.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct Case {
    G::Flavour flavour;
    const char* device;
    eng::Size frame;
};

constexpr int kSteps = 300;

// The line the program printed that starts with `start`, or "".
std::string lineStarting(const std::string& out, const std::string& start) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(start, 0) == 0)
            return line;
    return "";
}

class PrintedTouches : public ::testing::TestWithParam<Case> {};

TEST_P(PrintedTouches, ReplayInTheProgramToWhereThePlayEnded) {
    const fs::path program = fs::path(BW_ASSET_ROOT) / "bubblywheels";
    if (!fs::exists(program))
        GTEST_SKIP() << "the program is not built";
    const Case c = GetParam();
    std::string expected, touches;
    double end = 0;
    {
        bwtest::GameHarness game({.flavour = c.flavour, .frame = c.frame, .programServices = true});
        ASSERT_TRUE(game.startedOk());
        bwtest::RandomChild child(game, bwtest::randomPlaySeed(c.flavour, c.frame));
        for (int step = 0; step < kSteps; ++step)
            child.step();
        end = eng::Director::getInstance().runTime();
        expected = "replay ended " + autoplay::describeRunState();
        touches = child.touchList();
    }
    std::string pattern = (fs::temp_directory_path() / "bw-replay-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path home = dir / "home";
    fs::create_directories(home);
    const fs::path file = dir / "touches.txt";
    std::ofstream(file) << touches;
    // Everything the program writes stays in the temp folder's home.
    const std::string h = home.string();
    const auto [out, status] = bwtest::runCommand(
        "env HOME='" + h + "' XDG_DATA_HOME='" + h + "/.local/share' XDG_CONFIG_HOME='" + h +
        "/.config' XDG_CACHE_HOME='" + h + "/.cache' XDG_PICTURES_DIR='" + h + "/Pictures' '" +
        program.string() + "' " + bwtest::replayArguments(c.flavour, c.device, file.string(), end) +
        " 2>/dev/null");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lineStarting(out, "replay ended"), expected) << out;
    fs::remove_all(dir);
}

// Each flavour once: the desktop's questions, the iOS and Android adverts.
INSTANTIATE_TEST_SUITE_P(OnEachFlavour, PrintedTouches,
                         ::testing::Values(Case{G::Flavour::Desktop, "iphone5", {1136, 640}},
                                           Case{G::Flavour::IOS, "iphone4", {960, 640}},
                                           Case{G::Flavour::Android, "iphone5", {1136, 640}}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(G::flavourName(info.param.flavour)) + "_" +
                                    info.param.device;
                         });

} // namespace
