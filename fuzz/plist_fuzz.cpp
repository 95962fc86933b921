// The property-list reader (particle files, sprite sheets, the user defaults) on any bytes.
#include "engine/math.h"
#include "engine/plist.h"
#include "fuzz/quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bwfuzz::quietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto value = eng::parsePlist(text, "fuzz.plist"); value && value->isDict())
        for (const auto& [key, entry] : *value->dict())
            if (auto s = std::get_if<std::string>(&entry.v)) {
                eng::parsePlistPoint(*s);
                eng::parsePlistRect(*s);
            }
    return 0;
}
