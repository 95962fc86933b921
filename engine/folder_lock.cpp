/*
 * Guards a data folder with a non-blocking exclusive flock on its ".lock" file, and sweeps out
 * temporaries left by earlier writers. The lock lasts as long as the descriptor inside the
 * returned FolderLock, so the caller must keep that object alive. Its since() time suits the sweep
 * as the cutoff, which is why acquire comes first.
 */
#include "folder_lock.h"

#include "file_io.h"
#include "log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace eng {

namespace fs = std::filesystem;

namespace {

bool isReadOnlyError(int error) {
    return error == EROFS || error == EACCES || error == EPERM;
}

} // namespace

std::unique_ptr<FolderLock> FolderLock::acquire(const std::string& folder, bool* inUse) {
    if (inUse)
        *inUse = false;
    std::string why;
    const auto dir = file_io::Folder::open(folder, true, &why);
    if (!dir) {
        warnf("cannot use the data folder %s: %s", folder.c_str(), why.c_str());
        return nullptr;
    }
    bool writable = true;
    int fd = file_io::openOwnFile(*dir, ".lock", O_RDWR | O_CREAT);
    if (fd < 0 && isReadOnlyError(errno)) {
        // Nobody writes a folder this user cannot write; an existing lock still tells whether
        // another copy of the game has it open.
        writable = false;
        fd = ::openat(dir->fd(), ".lock", O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        // No lock file can be opened either, so the object holds no descriptor and only reports
        // the folder as not writable; the destructor skips -1.
        if (fd < 0)
            return std::unique_ptr<FolderLock>(
                new FolderLock(-1, fs::file_time_type::clock::now(), false));
    }
    if (fd < 0) {
        warnf("cannot lock the data folder %s: %s", folder.c_str(), std::strerror(errno));
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        warnf("the data folder %s is in use by another Bubbly Wheels", folder.c_str());
        if (inUse)
            *inUse = true;
        ::close(fd);
        return nullptr;
    }
    auto since = fs::file_time_type::clock::now();
    if (writable) {
        // Writing our process id stamps the lock file with the time the lock was taken.
        const std::string pid = std::to_string(::getpid()) + "\n";
        std::error_code ec;
        // Truncating first matters when the new id is shorter: "987\n" written over "12345\n"
        // would leave "5\n" behind.
        const bool stamped = ::ftruncate(fd, 0) == 0 &&
                             ::pwrite(fd, pid.data(), pid.size(), 0) == ssize_t(pid.size());
        // The time is read back from the file so that it shares a clock with the temporaries it is
        // compared to. The process clock is only the fallback.
        const auto written = fs::last_write_time(fs::path(folder) / ".lock", ec);
        if (stamped && !ec)
            since = written;
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd, since, writable));
}

FolderLock::~FolderLock() {
    if (fd_ >= 0)
        ::close(fd_); // closing the descriptor gives up the lock
}

int removeStaleTemporaries(const std::string& folder, fs::file_time_type before) {
    const auto dir = file_io::Folder::open(folder, false, nullptr);
    if (!dir)
        return 0;
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code fileEc;
        // symlink_status looks at the entry itself, so a link bearing a temporary's name is not
        // regular and stays.
        if (!file_io::isTemporaryName(name) || !fs::is_regular_file(it->symlink_status(fileEc)))
            continue;
        const auto written = it->last_write_time(fileEc);
        // A file stamped exactly at the cutoff is kept, as is one whose time cannot be read.
        if (!fileEc && written < before && ::unlinkat(dir->fd(), name.c_str(), 0) == 0) {
            logf("removed %s, left by an unfinished write", it->path().c_str());
            ++removed;
        }
    }
    return removed;
}

} // namespace eng
