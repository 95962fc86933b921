// A second copy of the program on a data folder in use: one line, and nothing of the first
// copy's is touched.
#include "engine/folder_lock.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(SecondInstance, SaysTheFolderIsInUseAndLeavesItAlone) {
    const fs::path program = fs::path(BW_ASSET_ROOT) / "bubblywheels";
    if (!fs::exists(program))
        GTEST_SKIP() << "the program is not built";
    const fs::path dir = fs::temp_directory_path() / ("bw-second-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    auto first = eng::FolderLock::acquire(dir.string()); // the copy already running
    ASSERT_TRUE(first);
    const fs::path inFlight = dir / "UserDefault.xml.tmp-Ab12Cd";
    std::ofstream(inFlight) << "being written";

    const auto [out, status] =
        bwtest::runCommand("'" + program.string() + "' --headless --data-dir '" + dir.string() +
                           "' --screenshot-at 0.5 '" + (dir / "frame.png").string() + "' 2>&1");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("is in use by another Bubbly Wheels"), std::string::npos) << out;
    EXPECT_TRUE(fs::exists(inFlight));
    EXPECT_FALSE(fs::exists(dir / "frame.png"));
    first.reset();
    fs::remove_all(dir);
}

} // namespace
