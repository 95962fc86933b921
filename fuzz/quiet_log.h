#pragma once
// The readers log a line for every bad input; a fuzzer feeds millions of them.
#include "engine/log.h"

namespace bwfuzz {

inline void quietLog() {
    static const bool done = [] {
        eng::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)done;
}

} // namespace bwfuzz
