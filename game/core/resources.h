#pragma once
// Preloading of pictures, effects and music before a scene needs them.
#include "engine/preloader.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace G {

using AssetList = std::optional<std::vector<std::string>>;

// Logs how many were loaded and the processor time it took. Pictures the texture cache
// refuses are not counted; effects and music are counted whether or not they load.
void loadResources(const AssetList& images, const AssetList& sounds, const AssetList& musics);

// The same in two halves, for a screen that keeps drawing meanwhile: the files are decoded on
// a worker thread from the first call on; the second waits for it if it must, takes
// everything in and logs the line.
std::unique_ptr<eng::Preloader>
startLoadingResources(const AssetList& images, const AssetList& sounds, const AssetList& musics);
void finishLoadingResources(eng::Preloader& loading);

} // namespace G
