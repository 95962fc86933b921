#pragma once
// A second launch of the program tells the copy already running to come to the front. The
// running copy keeps a named pipe, ".front", in the data folder it holds the lock of; a second
// copy that finds the folder locked writes a byte into it. Only a copy that is listening makes
// the write succeed, so a pipe left behind by a copy that is gone answers nobody.
#include <memory>
#include <string>

namespace eng {

class Doorbell {
public:
    // Starts listening in `folder` (whose lock the caller holds); nullptr, with a log line,
    // when the pipe cannot be made.
    static std::unique_ptr<Doorbell> hang(const std::string& folder);
    // True when the copy listening in `folder` heard the ring.
    static bool ring(const std::string& folder);
    ~Doorbell();
    Doorbell(const Doorbell&) = delete;
    Doorbell& operator=(const Doorbell&) = delete;

    // Whether someone rang since the last call (never waits).
    bool rung();

private:
    Doorbell(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    int fd_;
    std::string path_;
};

} // namespace eng
