// The options that start the scripted player, the demo, the recorder and the replay.
#include "game/app/command_line.h"

#include <gtest/gtest.h>

namespace {

// Runs an argument list through the parser and returns the filled options, checking on the way
// that parsing succeeded or failed as the caller expects. The tests then read single fields of the
// result, so one call covers both the verdict and the values.
G::CommandLine parsed(const std::vector<std::string>& args, bool ok = true) {
    G::CommandLine cli;
    const auto result = G::parseCommandLine(args, cli);
    EXPECT_EQ(result.ok, ok) << result.error;
    return cli;
}

TEST(AutoplayOptions, TheHeadlessDemoNeedsNoEndOfItsOwnAndKeepsToItsFolder) {
    const auto cli = parsed({"--headless", "--demo", "/tmp/frames", "--more-games-url", "u?x"});
    EXPECT_EQ(cli.autoplay.demoDir, "/tmp/frames");
    EXPECT_GT(cli.run.quitAt, 0);
    EXPECT_EQ(cli.settings.dataDir, "/tmp/frames/data");
}

TEST(AutoplayOptions, GivenEndAndDataFolderWinOverTheDemosOwn) {
    // The explicit values come before the demo options here, so a demo default applied later must
    // not overwrite them.
    const auto cli =
        parsed({"--quit-after", "30", "--data-dir", "/d", "--headless", "--demo", "f"});
    EXPECT_DOUBLE_EQ(cli.run.quitAt, 30);
    EXPECT_EQ(cli.settings.dataDir, "/d");
}

TEST(AutoplayOptions, AutoplayRecordReplayAndTheDisplayCheck) {
    const auto cli = parsed({"--autoplay", "--record", "a.txt", "--replay", "b.txt"});
    EXPECT_TRUE(cli.autoplay.autoplay);
    EXPECT_EQ(cli.autoplay.recordFile, "a.txt");
    EXPECT_EQ(cli.autoplay.replayFile, "b.txt");
    EXPECT_FALSE(cli.checkDisplay);
    EXPECT_TRUE(parsed({"--check-display"}).checkDisplay);
    // The option lacks its file name, so parsing has to report failure.
    parsed({"--record"}, false);
}

} // namespace
