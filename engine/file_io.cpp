#include "file_io.h"

#include "persist.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace eng::file_io {

namespace {

// What a temporary's name ends with: the writer's mark and six random letters.
constexpr std::string_view kTemporaryMark = ".bubblywheels-tmp-";
constexpr std::size_t kRandomLetters = 6;

std::string errorText(int error) {
    return std::strerror(error ? error : EIO);
}

void setWhy(std::string* why, std::string text) {
    if (why)
        *why = std::move(text);
}

std::string temporaryName(const std::string& name) {
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string tmp = name + std::string(kTemporaryMark);
    for (std::size_t i = 0; i < kRandomLetters; ++i)
        tmp += letters[pick(random)];
    return tmp;
}

bool writeAll(int fd, std::string_view data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

// A temporary file in the folder holding `data`, synced and checked for its size: its name,
// or nullopt with errno set.
std::optional<std::string> writeTemporary(const Folder& folder, const std::string& name,
                                          std::string_view data) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string tmp = temporaryName(name);
        const int fd = ::openat(folder.fd(), tmp.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return std::nullopt;
        // On a full disk a write or the sync fails; the size read back catches a file system
        // that accepted less than it was given.
        struct stat st {};
        const bool written = writeAll(fd, data) && ::fsync(fd) == 0 && ::fstat(fd, &st) == 0 &&
                             st.st_size == off_t(data.size());
        const int error = written ? 0 : (errno ? errno : EIO);
        ::close(fd);
        if (written)
            return tmp;
        ::unlinkat(folder.fd(), tmp.c_str(), 0);
        errno = error;
        return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

// Renames without replacing: renameat2 where the file system has it, else a hard link, which
// fails on an existing name just the same. A C library without renameat2 (a page's) may have
// a file system without hard links too, in the memory of the page, where this program is the
// only writer: there the name is checked free, then taken.
int renameNoReplace(int dirFd, const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(dirFd, from, dirFd, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    if (::linkat(dirFd, from, dirFd, to, 0) != 0)
        return -1;
#else
    if (::linkat(dirFd, from, dirFd, to, 0) != 0) {
        if (errno == EEXIST)
            return -1;
        struct stat taken {};
        if (::fstatat(dirFd, to, &taken, AT_SYMLINK_NOFOLLOW) == 0) {
            errno = EEXIST;
            return -1;
        }
        return errno == ENOENT ? ::renameat(dirFd, from, dirFd, to) : -1;
    }
#endif
    ::unlinkat(dirFd, from, 0);
    return 0;
}

} // namespace

std::optional<Folder> Folder::open(const std::string& path, bool make, std::string* why,
                                   bool mustBeOwn) {
    if (path.empty()) {
        setWhy(why, "no folder given");
        return std::nullopt;
    }
    if (make) {
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        if (ec) {
            setWhy(why, "cannot make the folder: " + ec.message());
            return std::nullopt;
        }
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat st {};
        const bool link = ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
        setWhy(why, link ? "it is a link, not a folder" : errorText(error));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || (mustBeOwn && st.st_uid != ::geteuid())) {
        ::close(fd);
        setWhy(why, "the folder belongs to another user");
        return std::nullopt;
    }
    return Folder(fd, path);
}

Folder::Folder(Folder&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
    other.fd_ = -1;
}

Folder::~Folder() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool writeWhole(const Folder& folder, const std::string& name, std::string_view data,
                std::string* why) {
    const auto tmp = writeTemporary(folder, name, data);
    if (!tmp || ::renameat(folder.fd(), tmp->c_str(), folder.fd(), name.c_str()) != 0) {
        const int error = errno;
        if (tmp)
            ::unlinkat(folder.fd(), tmp->c_str(), 0);
        setWhy(why, errorText(error));
        return false;
    }
    ::fsync(folder.fd()); // the rename itself, made durable
    persistSoon();
    return true;
}

std::optional<std::string> writeUnderFreeName(const Folder& folder,
                                              const std::function<std::string(int)>& nameFor,
                                              std::string_view data, std::string* why) {
    const auto tmp = writeTemporary(folder, nameFor(1), data);
    if (!tmp) {
        setWhy(why, errorText(errno));
        return std::nullopt;
    }
    for (int n = 1; n < 100000; ++n) {
        const std::string name = nameFor(n);
        if (renameNoReplace(folder.fd(), tmp->c_str(), name.c_str()) == 0) {
            ::fsync(folder.fd());
            persistSoon();
            return name;
        }
        if (errno != EEXIST)
            break;
    }
    setWhy(why, errorText(errno));
    ::unlinkat(folder.fd(), tmp->c_str(), 0);
    return std::nullopt;
}

int openOwnFile(const Folder& folder, const std::string& name, int flags) {
    constexpr int kSafe = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::openat(folder.fd(), name.c_str(), flags | kSafe, 0644);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
            return fd;
        const int error = fd < 0 ? errno : EINVAL;
        if (fd >= 0)
            ::close(fd);
        // A link or something other than a file where ours should be: it goes, not what it
        // points at, and a fresh file takes its place.
        struct stat at {};
        const bool replaceable =
            ::fstatat(folder.fd(), name.c_str(), &at, AT_SYMLINK_NOFOLLOW) == 0 &&
            !S_ISREG(at.st_mode) && !S_ISDIR(at.st_mode);
        if (attempt > 0 || !replaceable || ::unlinkat(folder.fd(), name.c_str(), 0) != 0) {
            errno = error;
            return -1;
        }
    }
    return -1;
}

bool isTemporaryName(const std::string& name) {
    const std::size_t at = name.rfind(kTemporaryMark);
    return at != std::string::npos && at > 0 &&
           name.size() == at + kTemporaryMark.size() + kRandomLetters &&
           std::all_of(name.begin() + std::ptrdiff_t(at + kTemporaryMark.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

namespace {

// The file opened for reading when it is a regular file of at most maxBytes, with its size; -1
// with the reason otherwise. A FIFO or a device is never waited on.
int openRegular(const std::string& path, std::size_t maxBytes, std::size_t* size,
                std::string* why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        setWhy(why, errorText(errno));
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        setWhy(why, errorText(errno));
    } else if (!S_ISREG(st.st_mode)) {
        setWhy(why, "not a regular file");
    } else if (std::uintmax_t(st.st_size) > maxBytes) {
        setWhy(why, std::to_string(st.st_size) + " bytes, more than " + std::to_string(maxBytes));
    } else {
        *size = std::size_t(st.st_size);
        return fd;
    }
    ::close(fd);
    return -1;
}

} // namespace

std::optional<std::size_t> regularFileSize(const std::string& path, std::size_t maxBytes,
                                           std::string* why) {
    std::size_t size = 0;
    const int fd = openRegular(path, maxBytes, &size, why);
    if (fd < 0)
        return std::nullopt;
    ::close(fd);
    return size;
}

std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes,
                                           std::string* why) {
    std::size_t size = 0;
    const int fd = openRegular(path, maxBytes, &size, why);
    if (fd < 0)
        return std::nullopt;
    // The file may grow while it is read: no more than the limit is taken.
    std::optional<std::string> data;
    std::string bytes;
    bytes.reserve(size);
    char chunk[64 * 1024];
    bool failed = false;
    while (bytes.size() <= maxBytes) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            setWhy(why, errorText(errno));
            failed = true;
            break;
        }
        if (n == 0)
            break;
        bytes.append(chunk, std::size_t(n));
    }
    if (!failed && bytes.size() > maxBytes)
        setWhy(why, "it grew past " + std::to_string(maxBytes) + " bytes");
    else if (!failed)
        data = std::move(bytes);
    ::close(fd);
    return data;
}

} // namespace eng::file_io
