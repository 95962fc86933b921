#pragma once
// The usage-analytics service, started once with the game's key.
#include <map>
#include <string>

namespace G {

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void start(const std::string& key) = 0;
    virtual void logEvent(const std::string& name,
                          const std::map<std::string, std::string>& params = {}) = 0;
};

} // namespace G
