/*
 * Keeps each icon as one file and uses the files' modification times as the record of use, so no
 * list is held in memory. pathFor turns a name into a path, find returns that path after renewing
 * its time, and store checks the bytes, calls makeRoom and then writes. makeRoom reads the folder
 * afresh through keptIcons and deletes from the oldest time on. A folder that cannot be read
 * counts as empty.
 */
#include "game/menus/icon_cache.h"

#include "engine/director.h"
#include "engine/files.h"
#include "engine/image_header.h"
#include "game/core/game_log.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// pathFor appends this ending and keptIcons looks for it, so a file with another ending is neither
// counted nor removed.
constexpr const char* kExtension = ".icon";

// FNV-1a: a stable, short file name for any icon name, whatever bytes it holds.
uint64_t nameHash(const std::string& name) {
    uint64_t h = 14695981039346656037ull;
    // Bytes are taken as unsigned, since a signed char above 127 would be sign-extended in the xor
    // and give another file name.
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

struct Kept {
    fs::path path;
    std::uintmax_t bytes;
    fs::file_time_type used;
};

std::vector<Kept> keptIcons(const std::string& folder) {
    std::vector<Kept> icons;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Each file has its own error code, because an error in ec would end the walk.
        std::error_code fileEc;
        if (it->path().extension() != kExtension || !it->is_regular_file(fileEc))
            continue;
        const auto bytes = it->file_size(fileEc);
        const auto used = it->last_write_time(fileEc);
        if (!fileEc)
            icons.push_back({it->path(), bytes, used});
    }
    return icons;
}

} // namespace

IconCache::IconCache(std::string folder, Limits limits)
    : folder_(std::move(folder)), limits_(limits) {
    // pathFor joins by plain concatenation, so "icons" must become "icons/".
    if (!folder_.empty() && folder_.back() != '/')
        folder_ += '/';
}

IconCache IconCache::inWritableFolder() {
    return IconCache(eng::Director::getInstance().getFileUtils().getWritablePath() + "icons/");
}

std::string IconCache::pathFor(const std::string& name) const {
    // Sixteen zero-padded hex digits and the closing null.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(nameHash(name)));
    return folder_ + hex + kExtension;
}

std::optional<std::string> IconCache::find(const std::string& name) const {
    const std::string path = pathFor(name);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    // The result is ignored: an icon whose time cannot be set is still returned.
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
    return path;
}

std::optional<std::string> IconCache::store(const std::string& name,
                                            const std::string& bytes) const {
    if (bytes.size() > limits_.maxIconBytes) {
        gameLog("icon %s refused: %zu bytes, more than %zu", name.c_str(), bytes.size(),
                limits_.maxIconBytes);
        return std::nullopt;
    }
    const auto size = eng::declaredImageSize(bytes);
    if (!size) {
        gameLog("icon %s refused: not a PNG or JPEG picture", name.c_str());
        return std::nullopt;
    }
    if (size->width > limits_.maxSide || size->height > limits_.maxSide) {
        gameLog("icon %s refused: %d x %d pixels, more than %d each way", name.c_str(), size->width,
                size->height, limits_.maxSide);
        return std::nullopt;
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const std::string path = pathFor(name);
    makeRoom(bytes.size(), path);
    if (!eng::FileUtils::writeFileAtomically(path, bytes)) {
        gameLog("icon %s could not be kept in %s", name.c_str(), folder_.c_str());
        return std::nullopt;
    }
    return path;
}

void IconCache::makeRoom(std::size_t incoming, const std::string& keep) const {
    auto icons = keptIcons(folder_);
    // The file about to be replaced must not count, or its bytes would be added twice.
    std::erase_if(icons, [&](const Kept& k) { return k.path == fs::path(keep); });
    std::sort(icons.begin(), icons.end(),
              [](const Kept& a, const Kept& b) { return a.used < b.used; });
    std::uintmax_t total = incoming;
    for (const auto& k : icons)
        total += k.bytes;
    // The incoming icon counts too: with 64 others kept and a limit of 64, this is 65 and the
    // oldest goes.
    std::size_t count = icons.size() + 1;
    for (const auto& oldest : icons) {
        if (count <= limits_.maxIcons && total <= limits_.maxTotalBytes)
            break;
        std::error_code ec;
        // Only a removal that succeeded lowers the totals; otherwise the next oldest is tried.
        if (fs::remove(oldest.path, ec)) {
            gameLog("icon cache: removed %s to make room", oldest.path.filename().c_str());
            --count;
            total -= oldest.bytes;
        }
    }
}
