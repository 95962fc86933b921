// The program's own answers on the command line: help, version, and a clear word when its
// pictures and sounds are missing.
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Each test checks that this path exists and skips itself if not, so a tree without a built
// program gives skips rather than failures.
const fs::path program = fs::path(BW_ASSET_ROOT) / "bubblywheels";

// Commands here are strings read by a shell, so a path has to be quoted to stay one argument, even
// with a space in it.
std::string quoted(const fs::path& p) {
    return bwtest::shellQuoted(p.string());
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
    // Searching backwards from position 0 can match only at the very start, so the name must open
    // the output; found anywhere else, the result is npos.
    EXPECT_EQ(version.out.rfind("bubblywheels ", 0), 0u) << version.out;
}

TEST(ProgramOptions, TheTerminalShowsOnlyWarningsUnlessVerboseAndTheLogGoesToAFile) {
    if (!fs::exists(program))
        GTEST_SKIP() << "the program is not built";
    const fs::path dir = fs::temp_directory_path() / ("bw-quiet-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // Both runs below share this command and these folders; only the redirections and --verbose
    // differ.
    const std::string run = quoted(program) + " --headless --quit-after 0.5 --data-dir " +
                            quoted(dir / "data") + " --album-dir " + quoted(dir / "album");
    // With stderr joined to stdout, the empty output checked below covers both streams.
    const auto quiet = bwtest::runCommand(run + " 2>&1");
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, "");
    // Read before the verbose run, which uses the same data folder, so the line found was logged
    // by the quiet run.
    std::ifstream log(dir / "data" / "bubblywheels.log");
    const std::string logged((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(logged.find("canvas size: "), std::string::npos);
    // Here stderr is thrown away, so the log line must arrive on stdout.
    const auto verbose = bwtest::runCommand(run + " --verbose 2>/dev/null");
    EXPECT_NE(verbose.out.find("canvas size: "), std::string::npos);
    fs::remove_all(dir);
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
    // The first newline must also be the last character: one line, properly ended. Empty output
    // would pass too, since npos equals size_t 0 - 1, but the searches below then fail.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
    EXPECT_NE(r.out.find((empty / "assets" / "iPhone").string()), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--assets"), std::string::npos) << r.out;
    // The run must give up before it creates its data folder.
    EXPECT_FALSE(fs::exists(empty / "data"));
    fs::remove_all(empty);
}

TEST(ProgramOptions, AHeadlessAutoplayPlaysOneVisitAndWritesOnlyInItsDataFolder) {
    if (!fs::exists(program))
        GTEST_SKIP() << "the program is not built";
    const fs::path home =
        fs::temp_directory_path() / ("bw-autoplay-home-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    // Starting inside the home folder means a file written to a relative path also lands where the
    // walk below finds it. With the XDG variables unset, the default folders must come from HOME.
    // No --quit-after is given, so the run has to end by itself.
    const auto r =
        bwtest::runCommand("cd '" + home.string() +
                           "' && env -u XDG_PICTURES_DIR -u XDG_DATA_HOME -u "
                           "XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME=" +
                           quoted(home) + " " + quoted(program) + " --headless --autoplay 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    const fs::path data = home / ".local" / "share" / "Bubbly Wheels";
    EXPECT_TRUE(fs::exists(data / "album" / "Bubbly Wheels 1.jpg"));
    for (const auto& entry : fs::recursive_directory_iterator(home))
        if (!entry.is_directory()) {
            // A file in the data folder gives a path such as "album/x.jpg"; one at .cache/x under
            // home gives "../../../.cache/x", whose first part betrays it. Emptiness is tested
            // first because an empty path has no first part to read.
            const auto inside = fs::relative(entry.path(), data);
            EXPECT_FALSE(inside.empty() || *inside.begin() == "..") << entry.path();
        }
    fs::remove_all(home);
}

TEST(ProgramOptions, AFrameThatCannotBeWrittenIsSaidAndFailsTheRun) {
    if (!fs::exists(program))
        GTEST_SKIP() << "the program is not built";
    const fs::path dir =
        fs::temp_directory_path() / ("bw-unwritable-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // This parent folder is never created here, so the frame has nowhere to go.
    const fs::path target = dir / "missing-folder" / "frame.png";
    const auto r =
        bwtest::runCommand(quoted(program) + " --headless --data-dir " + quoted(dir / "data") +
                           " --screenshot-at 0 " + quoted(target) + " 2>&1");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("could not be saved to " + target.string()), std::string::npos) << r.out;
    fs::remove_all(dir);
}

} // namespace
