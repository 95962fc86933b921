#include "game/core/game_log.h"
#include "platform/address_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace platform {

// The address goes to the opener as one argument (no shell sees it); the game does not wait
// for the opener, a small thread reaps it.
void openAddress(const std::string& url) {
    char opener[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {opener, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) {
        gameWarn("openURL: cannot start xdg-open");
        return;
    }
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

} // namespace platform
