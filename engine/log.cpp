/*
 * Sends each line to the log file and then to either the installed sink or the console. The
 * printf-style calls format through vlogf() into logLine(), which first looks for a LogHold on its
 * thread and, if there is one, only stores the line there. `g_mutex` guards the file, the sink and
 * the console level; LogFile takes no lock itself, so its callers must hold it.
 */
#include "log.h"

#include "file_io.h"

#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace eng {

namespace {
std::mutex g_mutex;
LogSink g_sink;
LogLevel g_consoleLevel = LogLevel::Info;

struct LogFile {
    std::string path;
    std::size_t maxBytes = 0;
    std::size_t written = 0;
    FILE* file = nullptr;

    void close() {
        if (file)
            std::fclose(file);
        file = nullptr;
    }
    bool open() {
        // Never appended through a link: one planted in the folder is replaced by the log.
        const std::filesystem::path p(path);
        const auto folder = file_io::Folder::open(
            p.has_parent_path() ? p.parent_path().string() : ".", false, nullptr, false);
        const int fd = folder ? file_io::openOwnFile(*folder, p.filename().string(),
                                                     O_WRONLY | O_APPEND | O_CREAT)
                              : -1;
        // On success the FILE owns `fd`; when fdopen fails it is still ours to close.
        file = fd >= 0 ? ::fdopen(fd, "ab") : nullptr;
        if (!file) {
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        // Counts what the file already holds, so the size limit covers that too.
        std::fseek(file, 0, SEEK_END);
        const long size = std::ftell(file);
        written = size > 0 ? std::size_t(size) : 0;
        return true;
    }
    void write(const std::string& text) {
        if (!file)
            return;
        // With maxBytes 100 and 90 written, a 20-byte line moves the file to `.1` and starts a new
        // one at 20. An empty file takes a line of any length, as rotating would gain nothing.
        if (written > 0 && written + text.size() > maxBytes) {
            close();
            std::rename(path.c_str(), (path + ".1").c_str());
            if (!open())
                return;
        }
        written += std::fwrite(text.data(), 1, text.size(), file);
        std::fflush(file);
    }
    ~LogFile() { close(); }
};
LogFile g_file;
thread_local LogHold* t_hold = nullptr;

// Line-buffered stdout so each line shows at once even when piped.
const bool g_lineBuffered = [] { return std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ) == 0; }();
} // namespace

void logLine(const std::string& line, LogLevel level) {
    if (t_hold) {
        t_hold->lines_.emplace_back(line, level);
        return;
    }
    const std::string withNewline = line + '\n'; // one write, so threads do not interleave
    LogSink sink;
    bool toConsole = false;
    {
        std::lock_guard lock(g_mutex);
        g_file.write(withNewline);
        // Copied so it runs after the lock is released: a sink that logs would otherwise lock
        // `g_mutex` twice on one thread.
        sink = g_sink;
        toConsole = level >= g_consoleLevel;
    }
    if (sink) {
        sink(line);
        return;
    }
    if (!toConsole)
        return;
    (void)g_lineBuffered;
    std::fwrite(withNewline.data(), 1, withNewline.size(),
                level == LogLevel::Warning ? stderr : stdout);
}

// Holds nest as a stack on one thread, so they must end there in reverse order.
LogHold::LogHold() : outer_(t_hold) {
    t_hold = this;
}

LogHold::~LogHold() {
    t_hold = outer_;
}

void LogHold::pass() {
    // With this hold still current, logLine() would add to `lines_` while the loop walks it. An
    // outer hold, if any, receives the lines.
    t_hold = outer_;
    for (const auto& [line, level] : lines_)
        logLine(line, level);
    lines_.clear();
    t_hold = this;
}

void vlogf(LogLevel level, const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures, on a copy because vsnprintf uses up its va_list.
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buf(size_t(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, args);
        line.assign(buf.data(), size_t(n));
    }
    logLine(line, level);
}

void logf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    vlogf(LogLevel::Info, fmt, args);
    va_end(args);
}

void warnf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    vlogf(LogLevel::Warning, fmt, args);
    va_end(args);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(g_mutex);
    LogSink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

void setConsoleLevel(LogLevel least) {
    std::lock_guard lock(g_mutex);
    g_consoleLevel = least;
}

bool setLogFile(const std::string& path, std::size_t maxBytes) {
    std::lock_guard lock(g_mutex);
    g_file.close();
    g_file.path = path;
    g_file.maxBytes = maxBytes;
    return path.empty() || g_file.open();
}

} // namespace eng
