#pragma once
// One line per call to the console (and to a sink that tests can install).
#include <cstdarg>
#include <functional>
#include <string>

namespace eng {

void logLine(const std::string& line);
// printf-style; the line ends where the format ends (no newline needed).
void logf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The same with the arguments already gathered, for other printf-style writers.
void vlogf(const char* fmt, va_list args) __attribute__((format(printf, 1, 0)));
// Replaces the console writer; an empty function restores it. Returns the previous sink.
using LogSink = std::function<void(const std::string&)>;
LogSink setLogSink(LogSink sink);

} // namespace eng
