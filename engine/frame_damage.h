#pragma once
// What must be composed again: the pixels where this frame's quads differ from the last
// frame's. A pixel outside the damage is covered by the same quads, in the same order, showing
// the same texels as before, so it keeps its colour.
#include "draw_command.h"
#include "region.h"

#include <vector>

namespace eng {

// Adds to `damage` the pixels where `now` may differ from `before`.
void addFrameDamage(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& now,
                    Region& damage);

} // namespace eng
