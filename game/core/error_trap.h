#pragma once
// The top-level error handler. Errors the game raises itself carry the stack of the place
// that raised them, so the trap can show where the failure happened, not where it was caught.
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace G {

class GameError : public std::runtime_error {
public:
    explicit GameError(const std::string& what);
    const std::vector<std::string>& stack() const { return stack_; }

private:
    std::vector<std::string> stack_;
};

// The current call stack, one frame a line, innermost first (this function left out).
std::vector<std::string> captureStackTrace(int skipFrames = 0);

// Logs the error: 40 dashes, "ERROR: <text>" and a blank line, the stack trace, 40 dashes.
void errorTrap(const std::exception& error);
// The text of the last error the trap logged; empty when there was none.
std::string lastErrorText();

// Runs fn; an error escaping it goes to the trap. False when it did.
template <class F> bool runUnderErrorTrap(F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        errorTrap(e);
    }
    return false;
}

} // namespace G
