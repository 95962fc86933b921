#pragma once
// The dress-up panel: its background, the six category tabs, the list of the chosen
// category's items, the camera button and the forward button to the car selection. The
// dress-up scene fills the item list and supplies the handlers.
#include "game/ui/dress_bench.h"

#include <memory>
#include <string>
#include <vector>

namespace config_bench {

// Children of the panel besides its two lists.
inline constexpr int DRESS_BACKGROUND_TAG = 1;
inline constexpr int DRESS_CAMERA_TAG = 100;
inline constexpr int DRESS_FORWARD_TAG = 102;

// A new panel with every highlight hidden and an empty item list.
std::shared_ptr<DressBench> createDressBench();
// The panel's own pictures (its background, the tabs, the camera and forward buttons), for
// decoding them ahead.
std::vector<std::string> pictures();

} // namespace config_bench
