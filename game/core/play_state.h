#pragma once
// The values picked by the car and the scene the player chose (G::characterId, G::sceneId).
#include "game/core/app_state.h"

namespace G {

// Back to car 1 and scene 1 (each time the home scene is entered).
void resetAllInstance();

// The value for the chosen car (cars 1 to 4); any other id gives the first.
template <class T> T CharacterValue(T car1, T car2, T car3, T car4) {
    switch (characterId) {
    case 2:
        return car2;
    case 3:
        return car3;
    case 4:
        return car4;
    default:
        return car1;
    }
}

// The value for the chosen spa setting (1 to 4); any other id, the dress-up's 5 included,
// gives the first.
template <class T> T SceneValue(T scene1, T scene2, T scene3, T scene4) {
    switch (sceneId) {
    case 2:
        return scene2;
    case 3:
        return scene3;
    case 4:
        return scene4;
    default:
        return scene1;
    }
}

// Cars 2 and 3 take the first value, cars 1 and 4 the second.
template <class T> T ValueByCharacter(T cars2and3, T cars1and4) {
    return characterId == 2 || characterId == 3 ? cars2and3 : cars1and4;
}

} // namespace G
