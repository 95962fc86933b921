#include "gpu_probe.h"

#include "log.h"
#include "sdl_renderer.h"

#include <SDL.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace eng {

namespace {

// Longer than the slowest driver takes to make a context; a child stuck past it is given up.
constexpr int kAnswerWithinMs = 10000;

// The child's whole life: a hidden window, the renderer, one byte of answer, and out without
// running anything of the parent's (no exit handlers, no flushing of its buffers twice).
[[noreturn]] void ask(int out) {
    char verdict = '0';
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer =
            window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (renderer && drawsOnGpu(renderer))
            verdict = '1';
    }
    std::fflush(nullptr); // the log line drawsOnGpu wrote
    while (write(out, &verdict, 1) < 0 && errno == EINTR) {
    }
    _exit(0);
}

} // namespace

GpuProbe::GpuProbe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        warnf("application: cannot ask about the GPU aside: %s", std::strerror(errno));
        return;
    }
    std::fflush(nullptr); // what this process has buffered is written once, by itself
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        ask(fds[1]);
    }
    close(fds[1]);
    if (pid < 0) {
        warnf("application: cannot ask about the GPU aside: %s", std::strerror(errno));
        close(fds[0]);
        return;
    }
    pid_ = pid;
    fd_ = fds[0];
}

GpuProbe::~GpuProbe() {
    if (pid_ > 0)
        answer();
}

std::optional<bool> GpuProbe::answer() {
    if (pid_ <= 0)
        return std::nullopt;
    pollfd ready{fd_, POLLIN, 0};
    int polled = 0;
    while ((polled = poll(&ready, 1, kAnswerWithinMs)) < 0 && errno == EINTR) {
    }
    char verdict = 0;
    const bool answered = polled == 1 && read(fd_, &verdict, 1) == 1;
    close(fd_);
    if (!answered)
        kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    fd_ = -1;
    if (verdict == '1' || verdict == '0')
        return verdict == '1';
    warnf("application: the question about the GPU went unanswered%s; this process asks itself",
          polled == 0 ? " for 10 s" : "");
    return std::nullopt;
}

} // namespace eng
