#pragma once
// Runs the built program as a player would, through a shell command line.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace bwtest {

struct ProgramResult {
    std::string out; // what it printed on stdout
    int status = -1; // its exit status, -1 when it did not exit normally
};

// A path as one word of a shell command line (no path of the tests holds a quote).
inline std::string shellQuoted(const std::string& path) {
    std::string word(1, '\'');
    word.append(path).push_back('\'');
    return word;
}

inline ProgramResult runCommand(const std::string& command) {
    ProgramResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        result.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace bwtest
