// The icon check on any bytes a server sends: it never crashes, and what it lets through is a
// picture within the cache's limits. The freshness read from any header block stays short
// enough to go back to the server in a header line.
#include "fuzz/quiet_log.h"
#include "game/menus/icon_cache.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bwfuzz::quietLog();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const IconCache cache(
        "/nonexistent/icons",
        {.maxIconBytes = 4096, .maxSide = 256, .maxIcons = 4, .maxTotalBytes = 16384});
    if (const auto declared = cache.check("fuzz", bytes)) {
        if (bytes.size() > cache.limits().maxIconBytes || declared->width <= 0 ||
            declared->height <= 0 || declared->width > cache.limits().maxSide ||
            declared->height > cache.limits().maxSide)
            std::abort(); // an icon past the limits was let through
    }
    const auto fresh = IconCache::freshnessFrom(bytes, 1);
    for (const std::string* value : {&fresh.etag, &fresh.lastModified})
        if (value->size() > 256 || value->find_first_of("\r\n") != std::string::npos)
            std::abort(); // it could not go back to the server as one header line
    return 0;
}
