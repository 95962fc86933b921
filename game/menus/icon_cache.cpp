/*
 * Keeps icons on disk, each in a file named by a hash of the icon's name, with a small text note
 * beside it that records the server's validators and the time of the last check. Looking an icon
 * up renews its file time, and that time is the order in which old icons are removed when a limit
 * is reached. Storing checks the bytes, makes room, writes the picture and only then writes the
 * note. No index is held in memory: the folder itself is the state.
 */
#include "game/menus/icon_cache.h"

#include "engine/director.h"
#include "engine/file_io.h"
#include "engine/files.h"
#include "engine/image_header.h"
#include "game/core/game_log.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Also the mark by which the folder walk knows an icon. The notes have another extension, so they
// count towards neither limit.
constexpr const char* kExtension = ".icon";
constexpr const char* kFreshnessExtension = ".fresh";

// FNV-1a: a stable, short file name for any icon name, whatever bytes it holds.
uint64_t nameHash(const std::string& name) {
    uint64_t h = 14695981039346656037ull;
    // Read as unsigned, or a byte above 127 would be sign-extended on some platforms and hash to
    // another file name there.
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

// A folder that cannot be opened, such as one not created yet, gives an empty list.
std::vector<Kept> keptIcons(const std::string& folder) {
    std::vector<Kept> icons;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from the walk's own error code, so that trouble with one file does not end
        // the walk.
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
    // Paths are made by plain joining, so the slash must be there. An empty folder stays empty and
    // means the working directory, not the root.
    if (!folder_.empty() && folder_.back() != '/')
        folder_ += '/';
}

IconCache IconCache::inWritableFolder() {
    return IconCache(eng::Director::getInstance().getFileUtils().getWritablePath() + "icons/");
}

std::string IconCache::pathFor(const std::string& name) const {
    // Sixteen hex digits and the closing zero. Padding keeps the length fixed: a hash of 0xab
    // gives "00000000000000ab.icon".
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(nameHash(name)));
    return folder_ + hex + kExtension;
}

std::optional<std::string> IconCache::find(const std::string& name) const {
    const std::string path = pathFor(name);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    // Marks the icon as just used, which moves it to the back of the removal order. A failure here
    // is ignored, since the picture can still be shown.
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
    return path;
}

std::string IconCache::freshnessPathFor(const std::string& name) const {
    return pathFor(name).substr(0, pathFor(name).size() - std::strlen(kExtension)) +
           kFreshnessExtension;
}

std::optional<IconCache::Freshness> IconCache::freshness(const std::string& name) const {
    const auto text = eng::file_io::readRegularFile(freshnessPathFor(name), 4096);
    if (!text)
        return std::nullopt;
    Freshness f;
    std::istringstream lines(*text);
    std::string line;
    bool dated = false;
    while (std::getline(lines, line)) {
        // The numbers are the lengths of the prefixes, with their space. Unknown lines are
        // skipped, and a repeated line replaces the earlier one.
        if (line.starts_with("etag "))
            f.etag = line.substr(5);
        else if (line.starts_with("last-modified "))
            f.lastModified = line.substr(14);
        else if (line.starts_with("checked "))
            dated = std::from_chars(line.data() + 8, line.data() + line.size(), f.checkedAt).ec ==
                    std::errc();
    }
    // Without a readable time of checking the age is unknown, so the whole note counts as absent.
    return dated ? std::optional(f) : std::nullopt;
}

// One value per line, in the form the reader above expects, so the values must hold no line
// breaks. A failed write is not reported.
void IconCache::noteFreshness(const std::string& name, const Freshness& f) const {
    const std::string text = "etag " + f.etag + "\nlast-modified " + f.lastModified + "\nchecked " +
                             std::to_string(f.checkedAt) + "\n";
    eng::FileUtils::writeFileAtomically(freshnessPathFor(name), text);
}

IconCache::Freshness IconCache::freshnessFrom(const std::string& headers, std::int64_t now) {
    Freshness f;
    f.checkedAt = now;
    std::istringstream lines(headers);
    std::string line;
    // A value is kept as the server gave it, within reason: it goes back in a header line.
    const auto value = [&](std::size_t from) {
        std::string v = line.substr(from);
        std::erase_if(v, [](char c) { return c == '\r' || c == '\n'; });
        const auto start = v.find_first_not_of(" \t");
        v = start == std::string::npos ? "" : v.substr(start);
        // An overlong value is dropped whole: a shortened validator would no longer match the
        // server's.
        return v.size() <= 256 ? v : std::string();
    };
    while (std::getline(lines, line)) {
        // Header names come in any case. Fourteen characters are enough for the longest name
        // sought, "last-modified:", and the value is cut from the untouched line: "ETag: "abc""
        // keeps its quotes and loses the leading space.
        std::string lower = line.substr(0, std::min<std::size_t>(line.size(), 14));
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (lower.starts_with("etag:"))
            f.etag = value(5);
        else if (lower.starts_with("last-modified:"))
            f.lastModified = value(14);
    }
    return f;
}

// Goes from the byte count to the size the picture's header declares, so an oversized picture is
// refused without being decoded. The limits are inclusive: a side of exactly maxSide passes.
std::optional<eng::DeclaredSize> IconCache::check(const std::string& name,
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
    return size;
}

std::optional<std::string> IconCache::store(const std::string& name, const std::string& bytes,
                                            const Freshness& freshness) const {
    // Comes before anything on disk is touched, so refused bytes neither push out other icons nor
    // replace the one already kept.
    if (!check(name, bytes))
        return std::nullopt;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const std::string path = pathFor(name);
    makeRoom(bytes.size(), path);
    if (!eng::FileUtils::writeFileAtomically(path, bytes)) {
        gameLog("icon %s could not be kept in %s", name.c_str(), folder_.c_str());
        return std::nullopt;
    }
    Freshness noted = freshness;
    if (noted.checkedAt == 0) // kept without a check of its own: as fresh as it is new
        noted.checkedAt = std::int64_t(std::time(nullptr));
    noteFreshness(name, noted);
    return path;
}

void IconCache::makeRoom(std::size_t incoming, const std::string& keep) const {
    auto icons = keptIcons(folder_);
    // The file about to be overwritten is left out: its old bytes must not count beside the new
    // ones, nor should it be removed as the oldest.
    std::erase_if(icons, [&](const Kept& k) { return k.path == fs::path(keep); });
    std::sort(icons.begin(), icons.end(),
              [](const Kept& a, const Kept& b) { return a.used < b.used; });
    std::uintmax_t total = incoming;
    for (const auto& k : icons)
        total += k.bytes;
    // The newcomer is counted in advance, as its bytes are above. With room for 3 icons and 3
    // others kept, count starts at 4 and one removal is enough.
    std::size_t count = icons.size() + 1;
    for (const auto& oldest : icons) {
        if (count <= limits_.maxIcons && total <= limits_.maxTotalBytes)
            break;
        std::error_code ec;
        // Only a real removal lowers the totals; after a failure the next oldest is tried. If
        // everything has gone and the newcomer alone is over the total, the loop simply ends and
        // it is stored all the same.
        if (fs::remove(oldest.path, ec)) {
            // The note goes with its icon, as the folder walk would never find it again.
            fs::remove(fs::path(oldest.path).replace_extension(kFreshnessExtension), ec);
            gameLog("icon cache: removed %s to make room", oldest.path.filename().c_str());
            --count;
            total -= oldest.bytes;
        }
    }
}
