// A window on a machine without a GPU: an X display of Xvfb, the test's own, whose OpenGL is
// Mesa's software rasteriser. The game composes the window itself, and its own process never
// loads that OpenGL (it learns there is no GPU from a child), so the rasteriser's tens of
// megabytes are not held for the whole run.
#include "engine/application.h"
#include "engine/director.h"
#include "engine/gpu_probe.h"
#include "engine/scene.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace eng;

// An Xvfb server on a display number it picks itself, for the life of the object; no network.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",       "-displayfd", fd.c_str(), "-screen", "0",
                              "640x480x24", "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const bool started =
            posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (!started) {
            pid_ = -1;
            close(fds[0]);
            return;
        }
        // It writes the display's number once it takes connections, and the newline after it
        // in a write of its own: closing the pipe before that newline arrives kills the server.
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (number.size() < 16 && poll(&ready, 1, 30000) == 1 && read(fds[0], &c, 1) == 1 &&
               c != '\n')
            number += c;
        if (c == '\n' && !number.empty())
            display = std::string(":").append(std::to_string(std::atoi(number.c_str())));
        close(fds[0]);
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    std::string display; // empty if it did not start

private:
    pid_t pid_ = -1;
};

// The shared objects of Mesa's OpenGL mapped into this process.
std::vector<std::string> openGlMapped() {
    std::vector<std::string> found;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        for (const char* name : {"_dri.so", "libLLVM", "libGLX_mesa", "libgallium"})
            if (line.find(name) != std::string::npos)
                found.push_back(line.substr(line.find('/')));
    return found;
}

class GpuProbeTest : public bwtest::EngineFixture {};

TEST_F(GpuProbeTest, AWindowWithoutAGpuIsComposedHereWithoutLoadingOpenGl) {
    Xvfb xvfb;
    ASSERT_FALSE(xvfb.display.empty()) << "Xvfb did not start (scripts/packages.txt has it)";
    setenv("DISPLAY", xvfb.display.c_str(), 1);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    {
        GpuProbe probe;
        EXPECT_EQ(probe.answer(), std::optional<bool>(false)) << "Mesa's OpenGL is no GPU";
    }
    bwtest::LogCapture log;
    RunOptions options;
    options.frame = {200, 100};
    options.windowScale = 1;
    options.recordingAudio = true;
    {
        Application app(options);
        const int rc = app.run([&] {
            Director::getInstance().runWithScene(Scene::create());
            app.requestQuit();
        });
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(log.count("composed in software"), 1u);
        EXPECT_EQ(openGlMapped(), std::vector<std::string>{});
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
}

} // namespace
