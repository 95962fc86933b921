/*
 * Puts the chosen car and scene back to the first.
 */
#include "game/core/play_state.h"

namespace G {

void resetAllInstance() {
    characterId = 1;
    sceneId = 1;
}

} // namespace G
