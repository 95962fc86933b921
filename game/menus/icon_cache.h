#pragma once
// The more-games icons on disk. They live in a folder of their own inside the writable folder,
// under names the cache makes from the icon's name (its whole address), so no server can name
// an icon after one of the game's own files. An icon is checked before it is kept (its bytes,
// that it is a PNG or JPEG, the size its header declares), and the cache keeps to a number of
// icons and a total size, the least recently used going first. Beside each icon the cache
// keeps what the server said of its freshness (ETag, Last-Modified) and when it was last asked.
#include "engine/image_header.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// What the server said of a kept icon's freshness, and when it was last asked (seconds of the
// wall clock).
struct IconFreshness {
    std::string etag, lastModified;
    std::int64_t checkedAt = 0;
};

class IconCache {
public:
    struct Limits {
        std::size_t maxIconBytes = 256u << 10;
        int maxSide = 1024; // pixels, each way
        std::size_t maxIcons = 64;
        std::size_t maxTotalBytes = 16u << 20;
    };

    // The cache in `folder` (made when the first icon is kept).
    explicit IconCache(std::string folder, Limits limits);
    explicit IconCache(std::string folder) : IconCache(std::move(folder), Limits{}) {}
    // The cache in the engine's writable folder.
    static IconCache inWritableFolder();

    // The file an icon of this name is kept in. Equal names share one file.
    std::string pathFor(const std::string& name) const;
    // The kept icon's path when there is one; its use is noted, so it is not the next to go.
    std::optional<std::string> find(const std::string& name) const;
    using Freshness = IconFreshness;
    // The freshness kept beside the icon; nullopt when none is (an icon from before, or none).
    std::optional<Freshness> freshness(const std::string& name) const;
    // Notes the icon's freshness after a check (the server said it has not changed).
    void noteFreshness(const std::string& name, const Freshness& freshness) const;
    // The freshness a response header block gives, checked at `now`.
    static Freshness freshnessFrom(const std::string& headers, std::int64_t now);

    // The picture size the icon's header declares when its bytes, kind and size are within
    // the limits; nullopt with a log line saying why it is refused.
    std::optional<eng::DeclaredSize> check(const std::string& name, const std::string& bytes) const;
    // Checks a downloaded icon and keeps it (written whole or not at all) with its freshness
    // (checked now, when it gives no time), making room first. The file's path, or nullopt with a
    // log line saying why it was refused.
    std::optional<std::string> store(const std::string& name, const std::string& bytes,
                                     const Freshness& freshness = {}) const;

    const std::string& folder() const { return folder_; }
    const Limits& limits() const { return limits_; }

private:
    // Removes the least recently used icons until `incoming` more bytes fit as one more icon.
    void makeRoom(std::size_t incoming, const std::string& keep) const;
    std::string freshnessPathFor(const std::string& name) const;
    std::string folder_;
    Limits limits_;
};
