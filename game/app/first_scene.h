#pragma once
#include "engine/scene.h"

namespace G {

// The scene the game starts with.
eng::ScenePtr createFirstScene();

} // namespace G
