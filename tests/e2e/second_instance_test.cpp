// A second copy of the program on a data folder in use: nothing of the first copy's is
// touched; a second launch with a window asks the first copy to come to the front, and where
// no copy listens (a headless one, or one that is stuck) it says so and stops.
#include "engine/doorbell.h"
#include "engine/folder_lock.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class SecondInstance : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(program))
            GTEST_SKIP() << "the program is not built";
        fs::remove_all(dir);
        first = eng::FolderLock::acquire(dir.string()); // the copy already running
        ASSERT_TRUE(first);
    }
    void TearDown() override {
        first.reset();
        fs::remove_all(dir);
    }
    // The second copy, with no display to show a message window on.
    bwtest::ProgramResult launch(const std::string& options) {
        return bwtest::runCommand("env -u DISPLAY -u WAYLAND_DISPLAY " +
                                  bwtest::shellQuoted(program.string()) + " --data-dir " +
                                  bwtest::shellQuoted(dir.string()) + " " + options + " 2>&1");
    }

    const fs::path program = fs::path(BW_ASSET_ROOT) / "bubblywheels";
    const fs::path dir =
        fs::temp_directory_path() / std::string("bw-second-").append(std::to_string(::getpid()));
    std::unique_ptr<eng::FolderLock> first;
};

TEST_F(SecondInstance, SaysTheFolderIsInUseAndLeavesItAlone) {
    const fs::path inFlight = dir / "UserDefault.xml.tmp-Ab12Cd";
    std::ofstream(inFlight) << "being written";
    const auto [out, status] = launch("--headless --screenshot-at 0.5 " +
                                      bwtest::shellQuoted((dir / "frame.png").string()));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("is in use by another Bubbly Wheels"), std::string::npos) << out;
    EXPECT_TRUE(fs::exists(inFlight));
    EXPECT_FALSE(fs::exists(dir / "frame.png"));
}

TEST_F(SecondInstance, ALaunchWithAWindowBringsTheFirstCopyToTheFront) {
    auto listening = eng::Doorbell::hang(dir.string());
    ASSERT_TRUE(listening);
    const auto [out, status] = launch("");
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(listening->rung()) << out;
}

TEST_F(SecondInstance, WhenTheFirstCopyCannotHearItSaysTheGameIsOpen) {
    const auto [out, status] = launch("");
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("cannot show that the game is already open"), std::string::npos) << out;
}

} // namespace
