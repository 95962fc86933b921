// Sprite sheets: named frames packed into one texture, listed in a property list beside it.
#pragma once

#include "tree.hpp"

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

struct Frame {
    std::string name;
    Canvas picture;
};

// Writes `plistName` and its texture `textureName` (both asset names, in one folder).
void writeSheet(const AssetTree& tree, const std::string& plistName, const std::string& textureName,
                std::vector<Frame>& frames);

} // namespace assetgen
