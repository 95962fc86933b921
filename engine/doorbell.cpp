#include "doorbell.h"

#include "log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

std::string pipePath(const std::string& folder) {
    return (std::filesystem::path(folder) / ".front").string();
}

} // namespace

std::unique_ptr<Doorbell> Doorbell::hang(const std::string& folder) {
    const std::string path = pipePath(folder);
    // Whatever is there was left by a copy that no longer holds the folder.
    ::unlink(path.c_str());
    if (::mkfifo(path.c_str(), 0600) != 0) {
        warnf("a second launch cannot reach this one: %s: %s", path.c_str(), std::strerror(errno));
        return nullptr;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        warnf("a second launch cannot reach this one: %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(path.c_str());
        return nullptr;
    }
    return std::unique_ptr<Doorbell>(new Doorbell(fd, path));
}

bool Doorbell::ring(const std::string& folder) {
    // Without a reader the open fails (ENXIO) instead of waiting; a file that is not a pipe
    // is left alone.
    const int fd = ::open(pipePath(folder).c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const char byte = 1;
    const bool heard = ::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode) && ::write(fd, &byte, 1) == 1;
    ::close(fd);
    return heard;
}

Doorbell::~Doorbell() {
    ::close(fd_);
    ::unlink(path_.c_str());
}

bool Doorbell::rung() {
    bool any = false;
    char bytes[64];
    while (::read(fd_, bytes, sizeof bytes) > 0)
        any = true;
    return any;
}

} // namespace eng
