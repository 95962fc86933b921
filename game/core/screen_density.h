#pragma once
// How dense and how large a screen is: its pixels per inch (the simulated devices' own, or a
// guess from the frame's shape) and the size of a point in pixels.
#include "engine/math.h"
#include "game/core/run_settings.h"

#include <optional>

namespace G {

// The desktop's pixels per inch when no one says otherwise: what desktops draw at.
inline constexpr float kDesktopPpi = 96;

// The screen's pixels per inch: `given` when there is one, else the simulated device's of that
// frame, else a guess from the frame's shape (a phone's density when it is longer than 16:9.5,
// a tablet's otherwise); the desktop's default on the desktop.
float screenPpi(Flavour flavour, eng::Size landscapeFramePx, std::optional<float> given);

// The screen's diagonal in inches.
float diagonalInches(eng::Size framePx, float ppi);

// Pixels a point: 1/163 inch on a phone, 1/132 on a tablet, a 96-ppi pixel on the desktop,
// rounded to whole pixels as the platforms do; at least one.
float pixelsPerPoint(Flavour flavour, bool tablet, float ppi);

} // namespace G
