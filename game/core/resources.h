#pragma once
// Preloading of pictures, effects and music before a scene needs them.
#include "engine/preloader.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace G {

using AssetList = std::optional<std::vector<std::string>>;

// Logs how many were loaded and the processor time it took. Pictures the texture cache
// refuses are not counted; effects and music are counted whether or not they load.
void loadResources(const AssetList& images, const AssetList& sounds, const AssetList& musics);

// The same in parts, for a screen that keeps drawing meanwhile: the files are decoded on
// worker threads from the first call on. finishLoadingResources takes everything in at once;
// takeInSomeResources takes in what a frame's share of the work reaches (see eng::Preloader),
// true once everything is in. Both log the line when everything is in.
std::unique_ptr<eng::Preloader>
startLoadingResources(const AssetList& images, const AssetList& sounds, const AssetList& musics);
void finishLoadingResources(eng::Preloader& loading);
bool takeInSomeResources(eng::Preloader& loading, size_t share);

} // namespace G
