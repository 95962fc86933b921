#pragma once
// One picture of several frames side by side, rows of a few, each shrunk to the same width, so
// a whole visit can be seen at a glance.
#include "engine/image.h"

#include <vector>

namespace autoplay {

// The frames in reading order, `columns` a row, each `cellWidth` pixels wide (heights follow
// each frame's shape), on a dark ground with a small gap. Empty frames are left out.
eng::Image contactSheet(const std::vector<eng::Image>& frames, int columns = 3,
                        int cellWidth = 480);
// The picture shrunk (or grown) to `width`, averaging the pixels each new pixel covers.
eng::Image resized(const eng::Image& image, int width);

} // namespace autoplay
