// The reader of recorded touches (--replay) on any bytes: every touch it keeps is a sane one.
#include "fuzz/quiet_log.h"
#include "game/autoplay/touch_record.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bwfuzz::quietLog();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const auto touches = autoplay::parseTouches(in, "fuzz.txt");
    double last = 0;
    for (const auto& t : touches) {
        if (!std::isfinite(t.time) || t.time < last || t.time > 24 * 60 * 60)
            std::abort();
        last = t.time;
        autoplay::formatTouch(t);
    }
    return 0;
}
