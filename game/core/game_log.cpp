/*
 * Passes printf-style lines to the engine's log at Info or Warning level. Both functions hand over
 * a va_list, since variadic arguments cannot be forwarded directly, and it must be ended before
 * they return.
 */
#include "game/core/game_log.h"

#include "engine/log.h"
#include "engine/node.h"

#include <cstdarg>

void gameLog(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    eng::vlogf(eng::LogLevel::Info, fmt, args);
    va_end(args);
}

void gameWarn(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    eng::vlogf(eng::LogLevel::Warning, fmt, args);
    va_end(args);
}

void logNodeGeometry(const eng::Node& node, const std::string& title) {
    gameLog("------%s------", title.c_str());
    gameLog("contentSize: %.2f, %.2f", node.getContentSize().width, node.getContentSize().height);
    gameLog("anchor point: %.2f, %.2f", node.getAnchorPoint().x, node.getAnchorPoint().y);
    gameLog("position: %.2f, %.2f", node.getPosition().x, node.getPosition().y);
}
