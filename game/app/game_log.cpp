/*
 * Formats printf-style text of any length in two passes, one to measure and one to write, then
 * hands it to the engine's log.
 */
#include "game/app/game_log.h"

#include "engine/log.h"
#include "engine/node.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

void gameLog(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    // Measuring uses up its va_list, so it works on a copy and leaves args for the second pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        // One extra for the terminator: "abc" gives n = 3 and needs 4.
        std::vector<char> buffer(size_t(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
        line.assign(buffer.data(), size_t(n));
    }
    va_end(args);
    eng::logLine(line);
}

void logNodeGeometry(const eng::Node& node, const std::string& title) {
    gameLog("------%s------", title.c_str());
    gameLog("contentSize: %.2f, %.2f", node.getContentSize().width, node.getContentSize().height);
    gameLog("anchor point: %.2f, %.2f", node.getAnchorPoint().x, node.getAnchorPoint().y);
    gameLog("position: %.2f, %.2f", node.getPosition().x, node.getPosition().y);
}
