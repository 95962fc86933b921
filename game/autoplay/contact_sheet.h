#pragma once
// One picture of several frames side by side, rows of a few, each shrunk to the same width, so
// a whole visit can be seen at a glance.
#include "engine/image.h"

#include <string>
#include <vector>

namespace autoplay {

// The frames in reading order, `columns` a row, each `cellWidth` pixels wide (heights follow
// each frame's shape), on a dark ground with a small gap. Empty frames are left out.
eng::Image contactSheet(const std::vector<eng::Image>& frames, int columns = 3,
                        int cellWidth = 480);
// A picture's file name in its folder: its number in two digits, a dash, its name with dashes
// for spaces, and the PNG ending (the seventh, "dressed car", is 07-dressed-car).
std::string numberedPictureName(size_t number, std::string name);
// The picture shrunk (or grown) to `width`, averaging the pixels each new pixel covers.
eng::Image resized(const eng::Image& image, int width);

} // namespace autoplay
