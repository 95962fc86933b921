#pragma once
// A second launch of the game finds its data folder in use by the copy already running. A
// second game would be a second window over the same files: instead the running copy is told
// to bring its window to the front, and when it cannot hear (it is headless, or stuck), a small
// message window says that the game is already open.
#include "game/app/command_line.h"

namespace G {

// What the second copy does before it ends; its exit code (0 when the running copy was told).
int answerSecondLaunch(const CommandLine& cli);

} // namespace G
