#pragma once
// One program at a time writes a data folder. Two copies of the game on one folder would
// overwrite each other's defaults and, cleaning up at start, delete each other's files while
// they are being written. The lock is the file ".lock" in the folder, held with flock(2), so it
// goes with the process however that ends.
#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class FolderLock {
public:
    // The folder's lock (the folder is made if missing); nullptr, with a log line, when another
    // process holds it, or the folder cannot be made or is a link or another user's. A folder
    // this user cannot write gives a lock that is not writable().
    // `inUse`, when given, tells the first case from the others.
    static std::unique_ptr<FolderLock> acquire(const std::string& folder, bool* inUse = nullptr);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // When the lock was taken, on the file system's clock. While it is held nobody else writes
    // the folder, so any temporary file older than this was left by a program that is gone.
    std::filesystem::file_time_type since() const { return since_; }
    // False when the folder is read-only to this user: the game reads it and saves nothing.
    bool writable() const { return writable_; }

private:
    FolderLock(int fd, std::filesystem::file_time_type since, bool writable)
        : fd_(fd), since_(since), writable_(writable) {}
    int fd_;
    std::filesystem::file_time_type since_;
    bool writable_;
};

// Removes, in the folder (not the folders inside it), the game's own temporary files of writes
// that never finished when they were last written before `before`; files of any other name,
// and links, stay. Returns how many went.
int removeStaleTemporaries(const std::string& folder, std::filesystem::file_time_type before);

} // namespace eng
