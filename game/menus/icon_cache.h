#pragma once
// The more-games icons on disk. They live in a folder of their own inside the writable folder,
// under names the cache makes from the icon's name, so no server can name an icon after one of
// the game's own files. An icon is checked before it is kept (its bytes, that it is a PNG or
// JPEG, the size its header declares), and the cache keeps to a number of icons and a total
// size, the least recently used going first.
#include <cstddef>
#include <optional>
#include <string>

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
    // Checks a downloaded icon and keeps it (written whole or not at all), making room first.
    // The file's path, or nullopt with a log line saying why it was refused.
    std::optional<std::string> store(const std::string& name, const std::string& bytes) const;

    const std::string& folder() const { return folder_; }
    const Limits& limits() const { return limits_; }

private:
    // Removes the least recently used icons until `incoming` more bytes fit as one more icon.
    void makeRoom(std::size_t incoming, const std::string& keep) const;
    std::string folder_;
    Limits limits_;
};
