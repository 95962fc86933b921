#pragma once
// Pictures for the more-games icon tests: real PNG bytes of a size, and icons put straight
// into the icon cache as if an earlier run had downloaded them.
#include "engine/image.h"
#include "game/menus/icon_cache.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace bwtest {

// The bytes of a transparent PNG of w x h pixels, encoded through `scratch` (a file the test
// may write).
inline std::string pngBytes(int w, int h, const std::string& scratch) {
    eng::Image(w, h).savePNG(scratch);
    std::ifstream in(scratch, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::error_code ec;
    std::filesystem::remove(scratch, ec);
    return bytes;
}

// Puts a small icon of this name into the writable folder's icon cache; its path.
inline std::string cacheIcon(const std::string& name, int side = 20) {
    const IconCache cache = IconCache::inWritableFolder();
    std::filesystem::create_directories(cache.folder());
    return cache.store(name, pngBytes(side, side, cache.folder() + "scratch.png")).value_or("");
}

} // namespace bwtest
