/*
 * Resolves asset names to paths on disk and reads or writes whole files there. Reads by name first
 * pass through fullPathForFilename, which depends on the root and search paths set beforehand, and
 * then through file_io under a single size limit. Names that resolve to nothing give an empty path
 * or nullopt, while a failed read or write of a known path is also logged.
 */
#include "files.h"

#include "file_io.h"
#include "log.h"

#include <filesystem>

namespace eng {

namespace fs = std::filesystem;

namespace {

bool isRegularFile(const fs::path& p) {
    // The error_code overload makes a missing or unreachable path count as false instead of
    // throwing. Links are followed.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Art, sounds and tables: the largest real one is a few megabytes.
constexpr std::size_t kMaxAssetBytes = 64u << 20;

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
    // Dropping the old entry first keeps one density per path. Paths are compared as text, so "hd"
    // and "hd/" are separate entries. A density of 1 is not stored, since densityOfFile falls back
    // to it.
    std::erase_if(densities_, [&](const auto& entry) { return entry.first == path; });
    if (pixelsPerUnit != 1)
        densities_.emplace_back(path, pixelsPerUnit);
}

float FileUtils::densityOfFile(const std::string& fullPath) const {
    for (const auto& [path, density] : densities_) {
        std::string folder = (fs::path(root_) / fs::path(path)).lexically_normal().string();
        if (folder.ends_with('/'))
            folder.pop_back();
        // The slash check stops a match on half a folder name: with the folder "assets/hd",
        // "assets/hd/a.png" matches but "assets/hdx/a.png" does not. Both sides must be normalised
        // the same way for the prefix to match, and the first matching entry wins.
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
    std::string why;
    auto data = file_io::readRegularFile(path, kMaxAssetBytes, &why);
    if (!data)
        logf("FileUtils: cannot read %s: %s", path.c_str(), why.c_str());
    return data;
}

void FileUtils::setWritablePath(const std::string& dir) {
    writable_ = dir;
    // An empty path turns the writable folder off; it must return here because back() needs a
    // character.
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
    const fs::path file(path);
    // A bare name such as "a.txt" has no parent, and Folder::open refuses an empty path, so the
    // working folder is named explicitly.
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
    std::string why;
    const auto opened = file_io::Folder::open(folder, false, &why, false);
    if (!opened || !file_io::writeWhole(*opened, file.filename().string(), data, &why)) {
        logf("FileUtils: cannot write %s: %s", path.c_str(), why.c_str());
        return false;
    }
    return true;
}

} // namespace eng
