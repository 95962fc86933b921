#pragma once
// Where the engine resolves asset names for the run's flavour.
#include "game/core/run_settings.h"

#include <string>

namespace G {

// The asset generator writes its tree as <assetRoot>/assets/iPhone. An Android package holds
// the same tree one folder deeper, as assets/assets/iPhone; the Android flavour reads it
// through a view of that shape made in the writable folder. Falls back to the asset root
// (with one log line) when the view cannot be made.
std::string resourceRootFor(Flavour flavour, const std::string& assetRoot,
                            const std::string& writableDir);

} // namespace G
