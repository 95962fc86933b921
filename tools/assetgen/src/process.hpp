// Outside programs (espeak-ng, sox, lame), started without a shell and run a few at a time.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

using Command = std::vector<std::string>;

struct Job {
    std::string name;           // the asset being made, for error messages
    std::vector<Command> steps; // run one after the other; a failing step fails the job
};

// Throws when a program is missing from PATH, naming it and the asset that needs it.
void requireProgram(const std::string& program, const std::string& neededFor);

// Runs every job, at most `parallel` programs at a time; throws naming the first failed job.
void runJobs(const std::vector<Job>& jobs, unsigned parallel);

} // namespace assetgen
