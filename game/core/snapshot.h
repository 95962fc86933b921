#pragma once
// The picture of a node at the device's full resolution, saved as a JPEG file.
#include "engine/node.h"

#include <optional>
#include <string>

namespace G {

// Draws the node (centred, scaled to device pixels) into an offscreen canvas of the canvas's
// pixel size and saves it under `name` in the writable folder. The node keeps its scale and
// position. Returns the file's full path, or nothing when it could not be written or the name
// is not a plain file name.
std::optional<std::string> saveImageFile(eng::Node& node, const std::string& name);

} // namespace G
