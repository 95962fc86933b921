#include "files.h"

#include "log.h"
#include "persist.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace fs = std::filesystem;

namespace {

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::optional<std::string> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return data;
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

} // namespace

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty())
        return {};
    const fs::path file(name);
    if (file.is_absolute())
        return isRegularFile(file) ? name : std::string{};
    const fs::path root(root_);
    for (const auto& sp : searchPaths_) {
        const fs::path candidate = root / fs::path(sp) / file;
        if (isRegularFile(candidate))
            return candidate.lexically_normal().string();
    }
    if (!root_.empty() && isRegularFile(root / file))
        return (root / file).lexically_normal().string();
    return isRegularFile(file) ? name : std::string{};
}

void FileUtils::setSearchPathDensity(const std::string& path, float pixelsPerUnit) {
    std::erase_if(densities_, [&](const auto& entry) { return entry.first == path; });
    if (pixelsPerUnit != 1)
        densities_.emplace_back(path, pixelsPerUnit);
}

float FileUtils::densityOfFile(const std::string& fullPath) const {
    for (const auto& [path, density] : densities_) {
        std::string folder = (fs::path(root_) / fs::path(path)).lexically_normal().string();
        if (folder.ends_with('/'))
            folder.pop_back();
        if (fullPath.size() > folder.size() && fullPath.starts_with(folder) &&
            fullPath[folder.size()] == '/')
            return density;
    }
    return 1;
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& name) const {
    auto text = getStringFromFile(name);
    if (!text)
        return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty())
        return std::nullopt;
    return readWhole(path);
}

void FileUtils::setWritablePath(const std::string& dir) {
    writable_ = dir;
    if (writable_.empty())
        return;
    if (writable_.back() != '/')
        writable_ += '/';
    std::error_code ec;
    fs::create_directories(writable_, ec);
    if (ec)
        logf("FileUtils: cannot create the writable folder %s: %s", writable_.c_str(),
             ec.message().c_str());
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data) {
    // The temporary file sits in the same folder, so the rename never crosses file systems and
    // readers see either the old file or the whole new one.
    std::string tmp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        logf("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0644);
    // On a full disk a write or the sync fails; the size read back catches a file system that
    // accepted less than it was given. Only a whole file replaces the old one.
    struct stat st {};
    const bool written = writeAll(fd, data) && ::fsync(fd) == 0 && ::fstat(fd, &st) == 0 &&
                         st.st_size == off_t(data.size());
    const int savedErrno = written ? 0 : (errno ? errno : EIO);
    ::close(fd);
    if (!written || ::rename(tmp.c_str(), path.c_str()) != 0) {
        logf("FileUtils: cannot write %s: %s", path.c_str(),
             std::strerror(written ? errno : savedErrno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const std::string folder = fs::path(path).parent_path().string();
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    persistSoon();
    return true;
}

} // namespace eng
