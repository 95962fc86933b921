#pragma once
// Preloading of pictures, effects and music before a scene needs them.
#include <optional>
#include <string>
#include <vector>

namespace G {

using AssetList = std::optional<std::vector<std::string>>;

// Logs how many were loaded and the processor time it took. Pictures the texture cache
// refuses are not counted; effects and music are counted whether or not they load.
void loadResources(const AssetList& images, const AssetList& sounds, const AssetList& musics);

} // namespace G
