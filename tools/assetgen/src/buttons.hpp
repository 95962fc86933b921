// Buttons whose face is a word rather than a pictogram.
#pragma once

#include "canvas.hpp"

#include <string>

namespace assetgen {

Canvas textButton(int w, int h, const Color& plate, const std::string& text);

} // namespace assetgen
