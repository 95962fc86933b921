/*
 * Writes analytics as JSON lines, opening and closing the file around each line so that no handle
 * is kept between events. The start call writes the first line, with the key's fingerprint, and
 * sets the flag that logEvent checks; both hand their finished line to append. A failed write ends
 * in a warning and is not reported to the caller.
 */
#include "platform/analytics_log.h"

#include "engine/director.h"
#include "engine/file_io.h"
#include "game/core/game_log.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace platform {

AnalyticsLog::AnalyticsLog(std::string path) : path_(std::move(path)) {}

std::string AnalyticsLog::keyFingerprint(const std::string& key) {
    // FNV-1a, 64 bits: enough to tell keys apart, nothing to recover one from.
    uint64_t h = 1469598103934665603ull;
    // Read as unsigned: a signed char above 0x7f would set the upper bits in the XOR and change
    // the result between platforms.
    for (unsigned char c : key) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen hex digits, zero-padded, plus the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

void AnalyticsLog::start(const std::string& key) {
    if (started_)
        return;
    started_ = true;
    append(nlohmann::json{{"event", "start"},
                          {"time", eng::Director::getInstance().now()},
                          {"key", keyFingerprint(key)}}
               .dump());
}

void AnalyticsLog::logEvent(const std::string& name,
                            const std::map<std::string, std::string>& params) {
    // Events before start are dropped, not kept for later.
    if (!started_)
        return;
    append(nlohmann::json{
        {"event", name}, {"time", eng::Director::getInstance().now()}, {"params", params}}
               .dump());
}

void AnalyticsLog::append(const std::string& line) {
    // Appended as the game's own file: a link planted at the name is replaced, not followed.
    const std::filesystem::path file(path_);
    // A bare name such as "analytics.jsonl" has no parent path, so the current folder is opened.
    const auto folder = eng::file_io::Folder::open(
        file.has_parent_path() ? file.parent_path().string() : ".", false, nullptr, false);
    const int fd = folder ? eng::file_io::openOwnFile(*folder, file.filename().string(),
                                                      O_WRONLY | O_APPEND | O_CREAT)
                          : -1;
    const std::string text = line + '\n'; // one write: a line is never cut in two
    const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    if (fd >= 0)
        ::close(fd);
    if (!written)
        gameWarn("analytics: cannot write %s", path_.c_str());
}

} // namespace platform
