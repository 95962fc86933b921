// A demo more-games catalogue (JSON and icons) for a local HTTP server to serve while the game
// is tried out on a desktop.
#pragma once

#include <filesystem>

namespace assetgen {

void writeMoregamesDemo(const std::filesystem::path& dir);

} // namespace assetgen
