#pragma once
// Where a thing let go may rest: the nearest place on the screen that leaves clear what must
// stay within a finger's reach (the buttons, the places of other tools).
#include "engine/math.h"

#include <vector>

namespace free_place {

// The shortest move that puts `drawn` inside `bounds` (a box larger than them keeps its
// lower-left corner inside) while `reach`, moved with it, overlaps none of `taken`. Without
// such a place, the move into the bounds alone.
eng::Vec2 nearestMove(const eng::Rect& drawn, const eng::Rect& reach, const eng::Rect& bounds,
                      const std::vector<eng::Rect>& taken);

} // namespace free_place
