#include "log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace eng {

namespace {
std::mutex g_sinkMutex;
LogSink g_sink;

// Line-buffered stdout so each line shows at once even when piped.
const bool g_lineBuffered = [] { return std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ) == 0; }();
} // namespace

void logLine(const std::string& line) {
    LogSink sink;
    {
        std::lock_guard lock(g_sinkMutex);
        sink = g_sink;
    }
    if (sink) {
        sink(line);
        return;
    }
    (void)g_lineBuffered;
    const std::string withNewline = line + '\n'; // one write, so threads do not interleave
    std::fwrite(withNewline.data(), 1, withNewline.size(), stdout);
}

void vlogf(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buf(size_t(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, args);
        line.assign(buf.data(), size_t(n));
    }
    logLine(line);
}

void logf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    vlogf(fmt, args);
    va_end(args);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(g_sinkMutex);
    LogSink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

} // namespace eng
