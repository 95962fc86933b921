/*
 * Records where an error arose and logs it. GameError captures the stack as it is constructed,
 * because by the time errorTrap runs the throwing frames are already unwound. The trap also keeps
 * the message for lastErrorText.
 */
#include "game/core/error_trap.h"

#include "game/core/game_log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace G {

namespace {

const char* const kDashes = "----------------------------------------";
std::string lastError;

// "binary(mangled+0x1f) [0x...]" -> "binary(demangled+0x1f) [0x...]" when the name is known.
std::string demangleFrame(const std::string& frame) {
    const auto open = frame.find('(');
    const auto plus = frame.find('+', open == std::string::npos ? 0 : open);
    // A frame without a symbol name, such as "binary(+0x1f)", is returned unchanged.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1)
        return frame;
    const std::string mangled = frame.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !name)
        return frame;
    return frame.substr(0, open + 1) + name.get() + frame.substr(plus);
}

} // namespace

// Skips one extra frame, so that the trace starts at the code creating the error and not at this
// constructor.
GameError::GameError(const std::string& what)
    : std::runtime_error(what), stack_(captureStackTrace(1)) {}

std::vector<std::string> captureStackTrace(int skipFrames) {
    void* frames[64];
    const int n = backtrace(frames, 64);
    // backtrace_symbols allocates one block for all the strings, so freeing the array is enough;
    // when it returns null, each frame becomes "?".
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, n), std::free);
    std::vector<std::string> out;
    for (int i = 1 + skipFrames; i < n; ++i)
        out.push_back(symbols ? demangleFrame(symbols.get()[i]) : std::string("?"));
    return out;
}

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
