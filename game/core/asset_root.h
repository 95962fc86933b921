#pragma once
// Where the engine resolves asset names for the run's flavour.
#include "game/core/run_settings.h"

#include <string>
#include <vector>

namespace G {

// The asset generator writes its tree as <assetRoot>/assets/iPhone. An Android package holds
// the same tree one folder deeper, as assets/assets/iPhone; the Android flavour reads it
// through a view of that shape made in the writable folder. Falls back to the asset root
// (with one log line) when the view cannot be made.
// The folders an asset root is looked for in, best first, for a program in `programFolder`:
// the build tree beside the program, then an installed tree (<prefix>/share/bubblywheels for
// <prefix>/bin/bubblywheels).
std::vector<std::string> assetRootCandidates(const std::string& programFolder);
// Whether `root` holds the generated asset tree.
bool holdsAssets(const std::string& root);
// The first candidate that holds the assets, or "" when none does.
std::string findAssetRoot(const std::vector<std::string>& candidates);
// The one line that tells a player where the assets were looked for and how to give them.
std::string missingAssetsMessage(const std::vector<std::string>& lookedIn);

std::string resourceRootFor(Flavour flavour, const std::string& assetRoot,
                            const std::string& writableDir);

} // namespace G
