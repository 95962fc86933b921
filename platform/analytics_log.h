#pragma once
// Analytics as JSON lines in the writable folder ("analytics.jsonl"), one event a line. The
// key is not stored, only a fingerprint that tells runs with different keys apart.
#include "game/core/analytics.h"

namespace platform {

class AnalyticsLog : public G::Analytics {
public:
    explicit AnalyticsLog(std::string path);
    void start(const std::string& key) override;
    void logEvent(const std::string& name,
                  const std::map<std::string, std::string>& params = {}) override;
    const std::string& path() const { return path_; }
    // A short non-reversible fingerprint of the key.
    static std::string keyFingerprint(const std::string& key);

private:
    void append(const std::string& line);
    std::string path_;
    bool started_ = false;
};

} // namespace platform
