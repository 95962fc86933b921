// Dirt and coat pictures whose covered share must match what the spa's progress bar expects.
#pragma once

#include "canvas.hpp"

#include <functional>
#include <string>

namespace assetgen {

// Draws `draw(cr, amount)` for a growing amount until the picture's opaque share is within
// `tolerance` of `opaqueTarget`; throws naming `what` when no amount gets there.
Canvas fitOpaqueShare(const Box& area, double opaqueTarget, double tolerance,
                      const std::function<void(cairo_t*, double)>& draw, const std::string& what);

// Prints the measured share and throws when it is outside [low, high].
void checkShare(const std::string& what, double opaqueShare, double low, double high);

} // namespace assetgen
