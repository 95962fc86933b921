#pragma once
// A small scene that shows the touch and widget kit at work: drag a tool off the shelf over
// the car and watch the mud clear or the foam spread, swipe the shelf, press the buttons,
// open the check list, switch the star marks.
#include "engine/scene.h"

namespace gallery_scene {

// Tags by which the pieces are found from the scene's root layer.
inline constexpr int TAG_ROOT = 1;
inline constexpr int TAG_CAR = 2;
inline constexpr int TAG_MUD = 10;
inline constexpr int TAG_FOAM = 11;
inline constexpr int TAG_SHELF = 20;
inline constexpr int TAG_CHECK_LIST = 30;
inline constexpr int TAG_MARKS = 40;
inline constexpr int TAG_PROGRESS = 50;
inline constexpr int TAG_LIST_BUTTON = 60;
inline constexpr int TAG_TICK_BUTTON = 61;
inline constexpr int TAG_RESET_BUTTON = 62;
inline constexpr int TAG_STARS_BUTTON = 63;
// On the shelf: the sponge rubs the mud off, the foam bottle spreads foam, both on page 1;
// the small brush on page 2 rubs mud too.
inline constexpr int TAG_SPONGE = 1;
inline constexpr int TAG_FOAM_BOTTLE = 2;
inline constexpr int TAG_BRUSH = 3;

eng::ScenePtr create();

} // namespace gallery_scene
