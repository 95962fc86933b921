#pragma once
// One line per call. Lines go to the console (warnings to stderr; ordinary lines to stdout,
// unless the console is set to show warnings only), to the log file when one is set, and to a
// sink that tests can install instead of the console.
#include <cstdarg>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning };

void logLine(const std::string& line, LogLevel level = LogLevel::Info);
// printf-style; the line ends where the format ends (no newline needed).
void logf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// A line that says something went wrong: shown on the console even when it is quiet.
void warnf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The same with the arguments already gathered, for other printf-style writers.
void vlogf(LogLevel level, const char* fmt, va_list args) __attribute__((format(printf, 2, 0)));
// Replaces the console writer; an empty function restores it. Returns the previous sink.
using LogSink = std::function<void(const std::string&)>;
LogSink setLogSink(LogSink sink);
// The least level the console shows (Info unless set).
void setConsoleLevel(LogLevel least);
// Every line is also appended to `path` (empty: no file). When the file would pass `maxBytes`
// it becomes `path` + ".1" (replacing the one before) and a new file starts, so the log never
// takes more than about twice that. False when the file cannot be opened.
bool setLogFile(const std::string& path, std::size_t maxBytes);

// Lines logged on this thread while a hold lives are kept back: pass() sends them on, and the
// hold's end drops what was not passed. For work that two threads may both do, where only the
// copy that is kept should speak.
class LogHold {
public:
    LogHold();
    ~LogHold();
    LogHold(const LogHold&) = delete;
    LogHold& operator=(const LogHold&) = delete;
    void pass();

private:
    friend void logLine(const std::string& line, LogLevel level);
    std::vector<std::pair<std::string, LogLevel>> lines_;
    LogHold* outer_;
};

} // namespace eng
