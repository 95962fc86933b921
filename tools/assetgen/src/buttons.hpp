// Buttons: round plates with a pictogram, and buttons whose face is a word.
#pragma once

#include "canvas.hpp"

#include <functional>
#include <string>

namespace assetgen {

// Draws a pictogram of size `s` centred on (cx, cy), y down.
using Glyph = std::function<void(cairo_t*, double cx, double cy, double s, const Color&)>;
// A round coloured plate with a darker rim and a white pictogram.
Canvas roundButton(int size, const Color& plate, const Glyph& glyph);

Canvas textButton(int w, int h, const Color& plate, const std::string& text);

} // namespace assetgen
