#pragma once
// What must be composed again: the pixels where this frame's quads differ from the last
// frame's. A pixel outside the damage is covered by the same quads, in the same order, showing
// the same texels as before, so it keeps its colour.
#include "draw_command.h"
#include "region.h"

#include <vector>

namespace eng {

// A quad of this frame not drawn as in the last (new, moved, turned, tinted, drawn in another
// order; changed texels do not count) and the pixels it covers.
struct MovedQuad {
    size_t index;
    long area;
};

// Adds to `damage` the pixels where `now` may differ from `before`; lists in `moved`, if
// given, the quads of `now` that moved, bottom first.
void addFrameDamage(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& now,
                    Region& damage, std::vector<MovedQuad>* moved = nullptr);

} // namespace eng
