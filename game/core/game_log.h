#pragma once
// The game's log: one line per call, printf-style, through the engine's log so tests can
// capture it.
#include <string>

namespace eng {
class Node;
}

void gameLog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// A line that says something went wrong; it shows on the console even in a quiet run.
void gameWarn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Debugging aid: the node's content size, anchor point and position under a title line.
void logNodeGeometry(const eng::Node& node, const std::string& title);
