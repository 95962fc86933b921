#pragma once
// One sheet across the atlases of many frames: for each folder, its title, its first toolbox
// and its dressed car side by side, so a maintainer sees how one screen looks on every frame.
#include <string>

namespace autoplay {

// Reads the atlas folders in `root` (in name order) and writes `root`/overview.png; false,
// with a message, when there is no atlas there or the sheet cannot be written.
bool writeAtlasOverview(const std::string& root);

} // namespace autoplay
