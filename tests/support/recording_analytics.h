/*
 * Keeps start keys and event names in the order of the calls; event parameters are dropped, so
 * tests can check names only.
 */
#pragma once
#include "game/core/analytics.h"

#include <string>
#include <vector>

namespace bwtest {

class RecordingAnalytics : public G::Analytics {
public:
    std::vector<std::string> startedWith; // the key of each start
    std::vector<std::string> events;
    void start(const std::string& key) override { startedWith.push_back(key); }
    void logEvent(const std::string& name, const std::map<std::string, std::string>&) override {
        events.push_back(name);
    }
};

} // namespace bwtest
