/*
 * Holds an exclusive flock on a folder's ".lock" file for the life of a FolderLock, and clears out
 * temporary files that unfinished writes left behind. acquire stamps the lock file and keeps its
 * time, which since() hands out as a cut-off for removeStaleTemporaries: files written after the
 * lock was taken are then spared.
 */
#include "folder_lock.h"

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

// The names FileUtils::writeFileAtomically gives its temporary files.
bool isTemporaryName(const std::string& name) {
    const auto at = name.rfind(".tmp-");
    // 11 is the 5 characters of ".tmp-" plus 6 random ones, and at > 0 demands a name in front:
    // "save.plist.tmp-a1B2c3" has at = 10 and 21 - 10 = 11.
    return at != std::string::npos && at > 0 && name.size() - at == 11;
}

int removeIn(const fs::path& folder, fs::file_time_type before, bool descend) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        // Subfolders are entered with descend off, so the sweep goes one level deep, and linked
        // folders aren't followed.
        if (descend && it->is_directory(fileEc) && !it->is_symlink(fileEc)) {
            removed += removeIn(it->path(), before, false);
            continue;
        }
        if (!isTemporaryName(it->path().filename().string()) || !it->is_regular_file(fileEc))
            continue;
        const auto written = it->last_write_time(fileEc);
        // fileEc belongs to this entry alone, so a file that can't be examined or removed is
        // passed over and the walk goes on.
        if (!fileEc && written < before && fs::remove(it->path(), fileEc)) {
            logf("removed %s, left by an unfinished write", it->path().c_str());
            ++removed;
        }
    }
    return removed;
}

} // namespace

std::unique_ptr<FolderLock> FolderLock::acquire(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string path = (fs::path(folder) / ".lock").string();
    // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, and with it
    // the lock. The file isn't truncated here, as another process may hold it.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        warnf("cannot lock the data folder %s: %s", folder.c_str(), std::strerror(errno));
        return nullptr;
    }
    // LOCK_NB makes a held lock fail at once instead of waiting for its owner.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        warnf("the data folder %s is in use by another Bubbly Wheels", folder.c_str());
        ::close(fd);
        return nullptr;
    }
    // Writing our process id stamps the lock file with the time the lock was taken.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptying the file first leaves no digits of a longer, older id behind.
    const bool stamped =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == ssize_t(pid.size());
    // Read back from the file so that it compares fairly with the times of other files there; the
    // program's own clock is the fallback.
    auto since = fs::last_write_time(path, ec);
    if (!stamped || ec)
        since = fs::file_time_type::clock::now();
    return std::unique_ptr<FolderLock>(new FolderLock(fd, since));
}

FolderLock::~FolderLock() {
    ::close(fd_); // closing the descriptor gives up the lock
}

int removeStaleTemporaries(const std::string& folder, fs::file_time_type before) {
    return removeIn(folder, before, true);
}

} // namespace eng
