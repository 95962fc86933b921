/*
 * Runs jobs made of steps, each an outside program or a function of our own, with several programs
 * going at once under a single loop. runJobs starts programs through spawn, files them by process
 * id and blocks in waitpid; a successful exit leads to the job's next step. After a failure no
 * further step starts, but running programs are still collected before the error is thrown.
 */
#include "process.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace assetgen {

namespace {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        // The last entry has no colon after it, so the failed search is cut to the string's
        // length; start then passes the end and the loop stops. An empty entry tests the name in
        // the current directory.
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate =
            std::filesystem::path(dirs.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

pid_t spawn(const Command& command) {
    std::vector<char*> argv;
    for (const std::string& arg : command) {
        // These pointers borrow the strings in command, which must outlive the call below.
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Returns its error code directly instead of setting errno.
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        throw std::runtime_error("cannot start " + command.front());
    }
    return pid;
}

} // namespace

void requireProgram(const std::string& program, const std::string& neededFor) {
    if (!onPath(program)) {
        throw std::runtime_error("the program '" + program + "' is missing; it is needed for " +
                                 neededFor);
    }
}

void runJobs(const std::vector<Job>& jobs, unsigned parallel) {
    struct Running {
        std::size_t job;
        std::size_t step;
    };
    std::map<pid_t, Running> running;
    std::size_t next = 0;
    std::string failure;
    // A program that cannot be started fails its job like one that exits with an error; the
    // programs already running are still waited for.
    // Steps of our own run at once, here; the first program step after them is started.
    const auto start = [&](std::size_t job, std::size_t step) {
        try {
            for (; step < jobs[job].steps.size(); ++step) {
                const Step& s = jobs[job].steps[step];
                if (!s.work) {
                    // If spawn throws, no entry has been added yet, so the loop never waits for a
                    // program that did not start.
                    running[spawn(s.command)] = {job, step};
                    return;
                }
                s.work();
            }
        } catch (const std::exception& e) {
            if (failure.empty()) {
                failure = jobs[job].name + ": " + e.what();
            }
        }
    };
    while (true) {
        // A limit of 0 counts as 1; otherwise nothing would ever start.
        while (failure.empty() && running.size() < std::max(1u, parallel) && next < jobs.size()) {
            if (jobs[next].steps.empty()) {
                ++next;
                continue;
            }
            start(next++, 0);
        }
        if (running.empty()) {
            break;
        }
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("lost track of the sound programs");
        }
        const auto it = running.find(pid);
        // waitpid(-1) collects any child of this process, so ones not started here are skipped.
        if (it == running.end()) {
            continue;
        }
        const Running done = it->second;
        running.erase(it);
        // A program killed by a signal did not exit normally and counts as failed.
        const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ok) {
            if (failure.empty()) {
                failure = jobs[done.job].name + ": '" +
                          jobs[done.job].steps[done.step].command.front() + "' failed";
            }
            continue;
        }
        if (failure.empty() && done.step + 1 < jobs[done.job].steps.size()) {
            // Takes the slot just freed, before new jobs are admitted, so the limit still holds.
            start(done.job, done.step + 1);
        }
    }
    if (!failure.empty()) {
        throw std::runtime_error(failure);
    }
}

} // namespace assetgen
