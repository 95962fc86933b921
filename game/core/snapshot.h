#pragma once
// The picture of a node at the device's full resolution, saved as a JPEG file.
#include "engine/node.h"

#include <functional>
#include <optional>
#include <string>

namespace G {

// Called on the game thread, on a frame after the save: the file's full path once it is
// whole on disk, or nothing when it could not be written or the name is not a plain file name.
using ImageSaved = std::function<void(const std::optional<std::string>& path)>;

// Draws the node (centred, scaled to device pixels) into an offscreen canvas of the canvas's
// pixel size, now, and saves it under `name` in the writable folder. The encoding and the
// writing happen away from the game thread, which a whole-screen JPEG would hold up for
// several frames. The node keeps its scale and position.
void saveImageFile(eng::Node& node, const std::string& name, ImageSaved saved);

} // namespace G
