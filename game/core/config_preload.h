#pragma once
// Named preload sets: what a scene's loading screen loads before the scene starts.
#include "game/core/resources.h"

namespace config_preload {

struct PreloadSet {
    G::AssetList images, sounds, musics;
};

// Sets whose per-class art depends on the device are built when asked for, after the device
// has been profiled.
PreloadSet global();
PreloadSet home();
PreloadSet characters();
PreloadSet spa();
PreloadSet dress();
PreloadSet makeup();
PreloadSet show();

} // namespace config_preload
