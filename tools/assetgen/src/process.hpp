// Outside programs (Festival, sox, lame), started without a shell and run a few at a time, with
// short steps of our own (measuring a sound) between them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

using Command = std::vector<std::string>;

// One step of a job: a program to run, or else work done here that may throw.
struct Step {
    Command command;
    std::function<void()> work = {};
    Step(Command c) : command(std::move(c)) {}
    Step(std::initializer_list<std::string> c) : command(c) {}
    Step(std::function<void()> w) : work(std::move(w)) {}
};

struct Job {
    std::string name;        // the asset being made, for error messages
    std::vector<Step> steps; // run one after the other; a failing step fails the job
};

// Throws when a program is missing from PATH, naming it and the asset that needs it.
void requireProgram(const std::string& program, const std::string& neededFor);

// Runs every job, at most `parallel` programs at a time; throws naming the first failed job.
void runJobs(const std::vector<Job>& jobs, unsigned parallel);

} // namespace assetgen
