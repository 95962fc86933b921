/*
 * Makes the opening scene by calling the home scene's factory.
 */
#include "game/app/first_scene.h"

#include "game/scenes/scene_home.h"

namespace G {

eng::ScenePtr createFirstScene() {
    return scene_home::create();
}

} // namespace G
