#pragma once
// Collects the engine's log lines for the lifetime of the object (and keeps them off stdout).
#include "engine/log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace bwtest {

class LogCapture {
public:
    LogCapture() {
        previous_ = eng::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { eng::setLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines that contain `text`.
    size_t count(const std::string& text) const {
        return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        }));
    }

    std::vector<std::string> lines;

private:
    eng::LogSink previous_;
};

} // namespace bwtest
