/*
 * Checks how arguments become settings: which values are refused, what each accepted option fills
 * in, and what follows from combinations such as a run without a window. Each case parses into a
 * fresh G::CommandLine, since the parser writes into the object it is given. Folder tests go one
 * step further and call settleFolders after parsing, and the data folder test changes environment
 * variables through a guard that restores them. The last tests read the usage text and the quit
 * question's default.
 */
#include "game/app/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace {

// Takes the arguments by value so that tests can pass a braced list directly.
G::ParseResult parse(std::vector<std::string> args, G::CommandLine& out) {
    return G::parseCommandLine(args, out);
}

// Covers unknown names, missing values, numbers with trailing characters, and lists that are too
// short or too long. A bare --headless is here because such a run would have no end; with
// --quit-after or --autoplay it is accepted further down.
TEST(CommandLine, RefusesUnknownAndBadValues) {
    const std::vector<std::vector<std::string>> bad = {
        {"--platform", "windows"},
        {"--device", "iphone6"},
        {"--frame", "100"},
        {"--frame", "0x640"},
        {"--frame", "12x34x5"},
        {"--frame"},
        {"--seed", "-1"},
        {"--window-scale", "0"},
        {"--headless"},
        {"--bogus"},
        {"--screenshot-at", "1"},
        {"--ppi", "0"},
        {"--ppi", "326dpi"},
        {"--safe-area", "47,0,47"},
        {"--safe-area", "47,0,47,21,3"},
        {"--safe-area", "-1,0,0,0"},
        {"--safe-area", "a,b,c,d"},
        {"--visits", "0"},
        {"--visits", "2x"},
    };
    for (const auto& args : bad) {
        G::CommandLine cli;
        // Some rows hold only the option, so the message looks at the size before it reads a
        // second argument.
        EXPECT_FALSE(parse(args, cli).ok) << args[0] << (args.size() > 1 ? " " + args[1] : "");
    }
}

// NaN needs rows of its own: every ordered comparison with it is false, so a check written as
// "below the minimum or above the maximum" would let it through. 1e300 is finite and must fail on
// range alone.
TEST(CommandLine, EveryNumberIsFiniteAndInItsRange) {
    const std::vector<std::vector<std::string>> bad = {
        {"--quit-after", "nan"},
        {"--quit-after", "inf"},
        {"--quit-after", "-1"},
        {"--quit-after", "1e300"},
        {"--screenshot-at", "nan", "x"},
        {"--screenshot-at", "-inf", "x"},
        {"--screenshot-at", "90000", "x"},
        {"--screenshot-at", "1", ""},
        {"--window-scale", "nan"},
        {"--window-scale", "1e-30"},
        {"--window-scale", "9"},
        {"--window-scale", "infinity"},
    };
    for (const auto& args : bad) {
        G::CommandLine cli;
        const auto r = parse(args, cli);
        EXPECT_FALSE(r.ok) << args[0] << " " << args[1];
        // A refusal must also tell the player why.
        EXPECT_FALSE(r.error.empty());
    }
    G::CommandLine cli;
    // Values at the far ends still pass: 86400 seconds is one day, while 90000 was refused above
    // for a screenshot.
    ASSERT_TRUE(parse({"--window-scale", "0.1", "--quit-after", "86400"}, cli).ok);
    // 0.1 has no exact binary form, so this comparison allows rounding; 86400 is exact and is
    // compared directly.
    EXPECT_FLOAT_EQ(cli.run.windowScale, 0.1f);
    EXPECT_EQ(cli.run.quitAt, 86400);
}

TEST(CommandLine, AnEmptyNameIsRefusedRatherThanTakenForTheWorkingFolder) {
    for (const char* option :
         {"--data-dir", "--album-dir", "--assets", "--demo", "--screens", "--record", "--replay"}) {
        G::CommandLine cli;
        const auto r = parse({option, ""}, cli);
        EXPECT_FALSE(r.ok) << option;
        // The wording is checked too, so that a refusal for some other reason does not pass for
        // this one.
        EXPECT_NE(r.error.find("needs a name"), std::string::npos) << r.error;
    }
}

// Sets environment variables for a test and puts them back afterwards.
class Environment {
public:
    // A null value unsets the variable. Later calls may change the same name again.
    void set(const char* name, const char* value) {
        // Only the first call saves: HOME is set three times in one test, and saving each time
        // would restore a test value instead of the original.
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name);
            // Copied into a string because setenv may invalidate what getenv returned. An empty
            // optional records "was not set", which differs from set to "".
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Runs as well when a failed ASSERT leaves the test early, so later tests see the original
    // environment.
    ~Environment() {
        for (const auto& [name, value] : saved_)
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(CommandLine, TheDataFolderIsNeverRelativeToWhereTheGameStarted) {
    Environment env;
    env.set("XDG_DATA_HOME", "relative/data");
    env.set("HOME", "/home/sam");
    // The relative XDG_DATA_HOME is passed over, not joined to HOME or to the working folder.
    EXPECT_EQ(G::defaultDataDir(), "/home/sam/.local/share/Bubbly Wheels");
    env.set("XDG_DATA_HOME", "/data/sam");
    EXPECT_EQ(G::defaultDataDir(), "/data/sam/Bubbly Wheels");
    // Without HOME, the user's home from the system's user database.
    env.set("XDG_DATA_HOME", nullptr);
    env.set("HOME", nullptr);
    const passwd* user = ::getpwuid(::getuid());
    // Worked out from the same database on the machine running the test, so the expectation holds
    // for whichever account runs it, also one without an absolute home folder, where the result
    // must be empty.
    const std::string home = user && user->pw_dir && user->pw_dir[0] == '/' ? user->pw_dir : "";
    EXPECT_EQ(G::defaultDataDir(), home.empty() ? "" : home + "/.local/share/Bubbly Wheels");
    // Set but relative must give the same answer as not set at all.
    env.set("HOME", ".");
    EXPECT_EQ(G::defaultDataDir(), home.empty() ? "" : home + "/.local/share/Bubbly Wheels");
}

TEST(CommandLine, DevicesFramesAndRunOptions) {
    G::CommandLine cli;
    auto r = parse({"--platform", "android", "--device", "ipad", "--seed", "7", "--headless",
                    "--quit-after", "3.5", "--data-dir", "/tmp/bw"},
                   cli);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(cli.settings.flavour, G::Flavour::Android);
    // The device name alone settles the frame, already in landscape: 2048 wide, 1536 high.
    EXPECT_EQ(cli.settings.frame, (eng::Size{2048, 1536}));
    // The frame is held both in the run's options and in the game's settings; the two must agree.
    EXPECT_EQ(cli.run.frame, cli.settings.frame);
    EXPECT_EQ(cli.settings.seed, 7u);
    EXPECT_TRUE(cli.run.headless);
    EXPECT_DOUBLE_EQ(cli.run.quitAt, 3.5);
    EXPECT_EQ(cli.settings.dataDir, "/tmp/bw");

    EXPECT_EQ(cli.run.window, (eng::Size{0, 0})) << "a landscape frame is its own window";

    // A second object, so nothing from the first parse can satisfy these checks.
    G::CommandLine window;
    ASSERT_TRUE(parse({"--autoplay", "--visits", "2", "--present-log", "/tmp/p"}, window).ok);
    EXPECT_EQ(window.autoplay.visits, 2);
    EXPECT_EQ(window.run.presentLog, "/tmp/p");
}

TEST(CommandLine, PixelsPerInchAndSafeAreaInPoints) {
    G::CommandLine cli;
    ASSERT_TRUE(parse({"--ppi", "460", "--safe-area", "47,0,47.5,21"}, cli).ok);
    EXPECT_EQ(cli.settings.ppi, 460.0f);
    // The four numbers keep the order they were typed in, and fractions of a point survive.
    EXPECT_EQ(cli.settings.safeArea, (G::SafeArea{47, 0, 47.5f, 21}));
    G::CommandLine plain;
    ASSERT_TRUE(parse({}, plain).ok);
    // A ppi of 0 is refused on the command line, so a false value here can only mean that none was
    // given.
    EXPECT_FALSE(plain.settings.ppi);
    EXPECT_EQ(plain.settings.safeArea, G::SafeArea{});
}

// The game is landscape: a portrait frame is a phone held upright, whose window keeps its
// shape and shows the landscape game fitted in it.
TEST(CommandLine, PortraitFrameRunsTheLandscapeGameInAnUprightWindow) {
    for (const char* frame : {"640x1136", "1536x2048"}) {
        G::CommandLine portrait;
        ASSERT_TRUE(parse({"--frame", frame}, portrait).ok);
        const eng::Size upright = portrait.run.window;
        EXPECT_GT(upright.height, upright.width) << frame;
        // The game's frame is the window with its sides swapped: an upright window of 640 x 1136
        // goes with a frame of 1136 x 640.
        EXPECT_EQ(portrait.settings.frame, (eng::Size{upright.height, upright.width})) << frame;
        EXPECT_EQ(portrait.run.frame, portrait.settings.frame);
        EXPECT_TRUE(portrait.settings.upright) << frame;
    }
    G::CommandLine landscape;
    ASSERT_TRUE(parse({"--frame", "1136x640"}, landscape).ok);
    EXPECT_FALSE(landscape.settings.upright);
}

TEST(CommandLine, ShortHelpVersionAndAHeadlessAutoplayOfItsOwn) {
    G::CommandLine shortHelp, version, autoplay;
    ASSERT_TRUE(parse({"-h"}, shortHelp).ok);
    EXPECT_TRUE(shortHelp.help);
    ASSERT_TRUE(parse({"--version"}, version).ok);
    EXPECT_TRUE(version.version);
    // A headless autoplay ends with its visit; it needs no end of its own.
    ASSERT_TRUE(parse({"--headless", "--autoplay"}, autoplay).ok);
    // The parser must supply an end time itself, since none was given; the exact value is left
    // open.
    EXPECT_GT(autoplay.run.quitAt, 0);
}

TEST(CommandLine, RunsThatPlayByThemselvesKeepTheirPicturesInTheirDataFolder) {
    // The first two rows are ordinary play and leave the album to the user's pictures folder. The
    // others name a data folder, have no window or play by themselves, and must stay out of the
    // family's pictures.
    const struct {
        std::vector<std::string> args;
        const char* album; // relative to the data folder; "" for the user's pictures folder
    } cases[] = {
        {{}, ""},
        {{"--fullscreen"}, ""},
        {{"--data-dir", "/tmp/bw-d"}, "/album"},
        {{"--headless", "--quit-after", "1"}, "/album"},
        {{"--autoplay"}, "/album"},
        {{"--headless", "--demo", "/tmp/bw-demo"}, "/album"},
        {{"--replay", "/tmp/touches.txt"}, "/album"},
    };
    for (const auto& c : cases) {
        G::CommandLine cli;
        ASSERT_TRUE(parse(c.args, cli).ok);
        // Parsing alone does not settle the folders; this step fills in the album from the data
        // folder and the kind of run.
        G::settleFolders(cli);
        EXPECT_FALSE(cli.settings.dataDir.empty());
        // An empty album is the expected result for ordinary play: installPlatformServices then
        // looks up the pictures folder.
        const std::string album = *c.album ? cli.settings.dataDir + c.album : "";
        EXPECT_EQ(cli.settings.albumDir, album) << (c.args.empty() ? "" : c.args[0]);
    }
    G::CommandLine chosen;
    // A folder named by the user wins even in a run that would otherwise use its data folder.
    ASSERT_TRUE(parse({"--headless", "--autoplay", "--album-dir", "/tmp/shots"}, chosen).ok);
    G::settleFolders(chosen);
    EXPECT_EQ(chosen.settings.albumDir, "/tmp/shots");
}

// No one sees a browser that a run without a window would bring up.
TEST(CommandLine, OnlyARunInAWindowOpensAddresses) {
    // The window decides, not who plays: --autoplay in a window may still open addresses.
    const struct {
        std::vector<std::string> args;
        bool opens;
    } cases[] = {
        {{}, true},
        {{"--autoplay"}, true},
        {{"--headless", "--quit-after", "1"}, false},
        {{"--headless", "--replay", "/tmp/touches.txt", "--quit-after", "9"}, false},
    };
    for (const auto& c : cases) {
        G::CommandLine cli;
        ASSERT_TRUE(parse(c.args, cli).ok);
        EXPECT_EQ(cli.settings.opensAddresses, c.opens) << (c.args.empty() ? "" : c.args[0]);
    }
}

TEST(CommandLine, AReplayStepsSteadyFramesInAWindowToo) {
    G::CommandLine replay, plain;
    ASSERT_TRUE(parse({"--replay", "/tmp/touches.txt"}, replay).ok);
    ASSERT_TRUE(parse({}, plain).ok);
    // No --headless is given, so the steady steps come from --replay alone.
    EXPECT_TRUE(replay.run.steadyFrames);
    EXPECT_FALSE(plain.run.steadyFrames);
}

TEST(CommandLine, UsageListsEveryOption) {
    const std::string usage = G::usageText("bubblywheels");
    for (const char* option : {"--platform", "--device", "--frame", "--data-dir", "--assets",
                               "--headless", "--window-scale", "--fullscreen", "--screenshot-at",
                               "--seed", "--quit-after", "--engine-sample", "--help", "-h",
                               "--version", "--placeholder-banner", "--album-dir", "--full-redraw"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(CommandLine, UsageShowsThePlayersOptionsFirstAndTheRestUnderHeadings) {
    const std::string usage = G::usageText("bubblywheels");
    // The newlines on both sides make this match a heading on a line of its own, not the same
    // words inside a sentence.
    const size_t simulator = usage.find("\nsimulating a phone or a tablet:\n");
    const size_t developer = usage.find("\nfor developers:\n");
    // A missing heading gives npos, the largest size_t, which would make every "comes before"
    // check below pass, so the test stops here.
    ASSERT_NE(simulator, std::string::npos) << usage;
    ASSERT_NE(developer, std::string::npos) << usage;
    EXPECT_LT(simulator, developer);
    // The two leading spaces look for the option where the list shows it, not where another
    // option's text mentions it.
    const auto at = [&usage](const char* option) { return usage.find(std::string("  ") + option); };
    for (const char* player : {"--fullscreen", "--window-scale", "--mute", "--parent-gate",
                               "--quit-without-asking", "--album-dir", "--help", "--version"})
        EXPECT_LT(at(player), simulator) << player;
    for (const char* simulated : {"--platform", "--device", "--frame", "--placeholder-banner"}) {
        // Checked from both sides, as these belong between the two headings.
        EXPECT_GT(at(simulated), simulator) << simulated;
        EXPECT_LT(at(simulated), developer) << simulated;
    }
    for (const char* tool : {"--headless", "--autoplay", "--replay", "--seed", "--verbose"})
        EXPECT_GT(at(tool), developer) << tool;
}

TEST(CommandLine, QuittingAsksUnlessAParentTurnedItOff) {
    // The option is worded as a negative and clears a flag that is true by default, so both states
    // are checked.
    G::CommandLine plain, parent;
    ASSERT_TRUE(parse({}, plain).ok);
    ASSERT_TRUE(parse({"--quit-without-asking"}, parent).ok);
    EXPECT_TRUE(plain.askBeforeQuit);
    EXPECT_FALSE(parent.askBeforeQuit);
}

} // namespace
