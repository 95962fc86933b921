/*
 * Turns an exception into log lines with a call stack. A GameError captures its stack while it is
 * being constructed, so the frames are those of the raising code; errorTrap logs that stack, or
 * one captured on the spot for other exceptions, and keeps the text for lastErrorText. How a stack
 * is captured is chosen at compile time: execinfo, the Emscripten runtime, or an empty list where
 * neither exists.
 */
#include "game/core/error_trap.h"

#include "game/core/game_log.h"

#include <cxxabi.h>
#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define BW_HAS_BACKTRACE 1
#elif defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace G {

namespace {

const char* const kDashes = "----------------------------------------";
std::string lastError;

#if BW_HAS_BACKTRACE
// "binary(mangled+0x1f) [0x...]" -> "binary(demangled+0x1f) [0x...]" when the name is known.
std::string demangleFrame(const std::string& frame) {
    const auto open = frame.find('(');
    const auto plus = frame.find('+', open == std::string::npos ? 0 : open);
    // A frame such as "binary(+0x1f)" has no name between the bracket and the plus, so it is
    // returned unchanged.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1)
        return frame;
    const std::string mangled = frame.substr(open + 1, plus - open - 1);
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !name)
        return frame;
    return frame.substr(0, open + 1) + name.get() + frame.substr(plus);
}
#endif

} // namespace

GameError::GameError(const std::string& what)
    : std::runtime_error(what), stack_(captureStackTrace(1)) {}

#if BW_HAS_BACKTRACE
std::vector<std::string> captureStackTrace(int skipFrames) {
    void* frames[64];
    const int n = backtrace(frames, 64);
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, n), std::free);
    std::vector<std::string> out;
    // Frame 0 is this function, so output starts at 1; GameError passes 1 to leave its constructor
    // out too.
    for (int i = 1 + skipFrames; i < n; ++i)
        out.push_back(symbols ? demangleFrame(symbols.get()[i]) : std::string("?"));
    return out;
}
#elif defined(__EMSCRIPTEN__)
// The browser's own stack, one line a frame, function names demangled by it.
std::vector<std::string> captureStackTrace(int skipFrames) {
    const int flags = EM_LOG_C_STACK | EM_LOG_NO_PATHS;
    // The first call has no buffer and only asks for the size; the second fills the text, and its
    // result trims it.
    std::string text(size_t(std::max(0, emscripten_get_callstack(flags, nullptr, 0))), '\0');
    text.resize(
        size_t(std::max(0, emscripten_get_callstack(flags, text.data(), int(text.size())))));
    std::vector<std::string> out;
    size_t at = 0;
    for (int line = 0; at < text.size(); ++line) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        if (line > skipFrames + 1 && end > at)
            out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}
#else
std::vector<std::string> captureStackTrace(int) {
    return {};
}
#endif

void errorTrap(const std::exception& error) {
    const auto* gameError = dynamic_cast<const GameError*>(&error);
    // Errors from outside the game carry no stack of their own; the trap's is the best left.
    const std::vector<std::string> stack = gameError ? gameError->stack() : captureStackTrace();
    lastError = error.what();
    gameWarn("%s", kDashes);
    gameWarn("ERROR: %s\n", error.what());
    for (size_t i = 0; i < stack.size(); ++i)
        gameWarn("#%zu %s", i, stack[i].c_str());
    gameWarn("%s", kDashes);
}

std::string lastErrorText() {
    return lastError;
}

} // namespace G
