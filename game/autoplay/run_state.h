#pragma once
// Where a run stands, in one line: the game time, the screen, in the spa the tasks ticked and
// the toolbox shown, and the number of nodes on the screen with a fingerprint of where each
// stands, how large, turned, shown and faded ("at 81.500 s on the spa, ticked 1 2 5, toolbox 1,
// 731 nodes #5d0c93e1"). A replay prints it as it ends, so that it can be compared with the run
// whose touches it played: any difference on the screen changes the fingerprint.
#include <string>

namespace autoplay {

std::string describeRunState();

} // namespace autoplay
