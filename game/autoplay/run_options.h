#pragma once
// What the command line asks of the scripted player and the touch recorder for one run.
#include <string>

namespace autoplay {

struct RunOptions {
    bool autoplay = false;  // the game plays itself
    std::string demoDir;    // not empty: autoplay writing its key frames and a contact sheet here
    std::string screensDir; // not empty: the screen atlas is written here
    // Not empty: the atlas folders in it are put on one overview sheet, and the run ends.
    std::string overviewDir;
    std::string recordFile; // not empty: every touch is written here
    std::string replayFile; // not empty: the touches of this file are played back
    int visits = 0;         // in a window: quit after this many visits (0: play on)
};

} // namespace autoplay
