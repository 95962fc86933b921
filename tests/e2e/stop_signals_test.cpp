// SIGTERM, SIGINT and SIGHUP end every run as a quit does, in a window or without one: the
// program exits by itself with 128 and the signal's number, and its settings file is whole.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Starts the built program as a child process for every pairing of three ways to run with three
// signals, then judges how it ended and what it left on disk. Each round has a fresh folder seeded
// with a settings file, and the child's log in that folder tells when to send the signal. The
// settings are read back only after the child has been reaped, so it can no longer be writing
// them.
extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path program = fs::path(BW_ASSET_ROOT) / "bubblywheels";
const std::string kSettings = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>1-1</key>"
                              "<true/></dict></plist>\n";

// A file that cannot be opened reads as "", so a log the child has not made yet counts as no
// loads.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Waits for `done` as long as a busy machine may need: a time-out, not a measure of speed.
template <class Done> bool waitFor(Done done, std::chrono::milliseconds longest) {
    const auto deadline = std::chrono::steady_clock::now() + longest;
    // `done` is asked before the clock is looked at, so it gets at least one try.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(StopSignals, EveryRunQuitsOnEachSignalWithItsSettingsWhole) {
    if (!fs::exists(program))
        GTEST_SKIP() << "the program is not built";
    struct Run {
        const char* name;
        std::vector<std::string> options;
    };
    const Run runs[] = {
        {"headless", {"--headless", "--quit-after", "86400"}},
        {"headless autoplay", {"--headless", "--autoplay"}},
        {"window", {"--quit-after", "86400"}},
    };
    for (const Run& run : runs)
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(run.name) + ", signal " + std::to_string(signal));
            const fs::path dir =
                fs::temp_directory_path() / ("bw-signals-" + std::to_string(::getpid()));
            fs::remove_all(dir);
            fs::create_directories(dir / "data");
            std::ofstream(dir / "data" / "UserDefault.xml") << kSettings;
            std::vector<std::string> args = {program.string(), "--mute",
                                             "--data-dir",     (dir / "data").string(),
                                             "--album-dir",    (dir / "album").string()};
            args.insert(args.end(), run.options.begin(), run.options.end());
            // These pointers lead into the strings of `args`, which must not change from here
            // until the spawn.
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            pid_t pid = 0;
            ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
            // The game is well under way once its log says the title screen's sounds are in.
            const auto loads = [&] {
                const std::string log = slurp(dir / "data" / "bubblywheels.log");
                int n = 0;
                for (auto at = log.find("musics in"); at != std::string::npos;
                     at = log.find("musics in", at + 1))
                    ++n;
                return n;
            };
            const bool running = waitFor([&] { return loads() >= 2; }, std::chrono::seconds(30));
            // Only noted, not asserted: leaving the test here would leave the child running.
            EXPECT_TRUE(running);
            ::kill(pid, signal);
            int status = 0;
            // With WNOHANG the call gives 0 while the child runs; the call that gives its pid also
            // reaps it and fills `status`.
            const bool ended = waitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; },
                                       std::chrono::seconds(2));
            // A child that outlasts the two seconds is killed and reaped, so none lives on into
            // the next round, which uses the same folder.
            if (!ended) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
            }
            EXPECT_TRUE(ended) << "the run did not stop";
            EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by a quit";
            if (WIFEXITED(status)) {
                // SIGTERM is 15, so its run must exit with 143; SIGINT gives 130 and SIGHUP 129.
                EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
            }
            const std::string settings = slurp(dir / "data" / "UserDefault.xml");
            // The key shows the seeded progress was kept, the closing tag that the file was not
            // cut short.
            EXPECT_NE(settings.find("<key>1-1</key>"), std::string::npos) << settings;
            EXPECT_NE(settings.find("</plist>"), std::string::npos) << settings;
            fs::remove_all(dir);
        }
}

} // namespace
