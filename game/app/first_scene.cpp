#include "game/app/first_scene.h"

#include "game/app/game_scene.h"

namespace G {

eng::ScenePtr createFirstScene() {
    return GameScene::create();
}

} // namespace G
