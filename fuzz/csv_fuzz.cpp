// The configuration reader on any bytes: it either reads the text or refuses it with the
// game's own error, and every lookup then answers.
#include "fuzz/quiet_log.h"
#include "game/core/config_csv.h"
#include "game/core/error_trap.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bwfuzz::quietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto csv = ConfigCSV::createFromText(text, "fuzz.csv");
        for (const auto& key : csv->_csvkeys) {
            csv->string(key);
            csv->number(key);
            csv->point(key);
            csv->size(key);
            csv->stringCoord(key);
        }
        csv->numberKeyContains("a");
    } catch (const G::GameError&) {
        // A malformed file is refused with the game's error; the start-up trap logs it.
    }
    return 0;
}
