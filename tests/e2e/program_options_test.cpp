// The program's own answers on the command line: help, version, and a clear word when its
// pictures and sounds are missing.
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path program = fs::path(BW_ASSET_ROOT) / "bubblywheels";

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

TEST(ProgramOptions, ShortHelpIsTheHelpAndVersionNamesTheGame) {
    if (!fs::exists(program))
        GTEST_SKIP() << "the program is not built";
    const auto help = bwtest::runCommand(quoted(program) + " --help");
    const auto shortHelp = bwtest::runCommand(quoted(program) + " -h");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(shortHelp.status, 0);
    EXPECT_EQ(shortHelp.out, help.out);
    EXPECT_NE(help.out.find("--version"), std::string::npos);
    const auto version = bwtest::runCommand(quoted(program) + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("bubblywheels ", 0), 0u) << version.out;
}

TEST(ProgramOptions, MissingAssetsAreOneLineSayingWhereAndHow) {
    if (!fs::exists(program))
        GTEST_SKIP() << "the program is not built";
    const fs::path empty = fs::temp_directory_path() / "bw-no-assets";
    fs::create_directories(empty);
    const auto r =
        bwtest::runCommand(quoted(program) + " --headless --quit-after 1 --assets " +
                           quoted(empty) + " --data-dir " + quoted(empty / "data") + " 2>&1");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
    EXPECT_NE(r.out.find((empty / "assets" / "iPhone").string()), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--assets"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(empty / "data"));
    fs::remove_all(empty);
}

} // namespace
