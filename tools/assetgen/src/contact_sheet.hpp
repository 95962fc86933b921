// Review sheets: every picture of the asset folder, scaled down and labelled with its name,
// grouped by the scene it belongs to under a title band, so that a look through a few pages
// shows every scene's art together.
#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

// The title of the scene group that the picture `name` is shown under.
std::string contactSheetGroup(const std::string& name);

// Writes `file` and, when the pictures need more room, `file`-2.png, -3.png, ...
void writeContactSheets(const std::filesystem::path& assetRoot, const std::filesystem::path& file);

} // namespace assetgen
