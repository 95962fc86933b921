#pragma once
// Stands in for a play scene that the game does not have yet: its name on the screen and the
// spa's menu, whose home and forward buttons lead on as the real scene's would.
#include "engine/scene.h"

#include <string>

namespace scene_placeholder {

eng::ScenePtr create(const std::string& title);

} // namespace scene_placeholder
