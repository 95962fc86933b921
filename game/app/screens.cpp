/*
 * Gives navigation a factory and a source of pictures for each screen, and sets up the loading
 * screen that leads to the next one. Registering builds no scene: the lambdas run later, when
 * navigation calls them.
 */
#include "game/app/screens.h"

#include "game/core/navigation.h"
#include "game/core/play_state.h"
#include "game/scenes/scene_characters.h"
#include "game/scenes/scene_characters2.h"
#include "game/scenes/scene_dress.h"
#include "game/scenes/scene_home.h"
#include "game/scenes/scene_loading.h"
#include "game/spa/spa_pictures.h"
#include "game/spa/spa_scene.h"

#include <utility>

namespace G {

void registerScreens() {
    registerScreen(
        Screen::Home, [] { return scene_home::create(); }, scene_home::pictures);
    registerScreen(
        Screen::CarSelection, [] { return scene_characters::create(); },
        scene_characters::pictures);
    registerScreen(
        Screen::SceneSelection, [] { return scene_characters2::create(); },
        scene_characters2::pictures);
    // The spa and the dress-up read the child's choice when they are made.
    registerScreen(
        Screen::Spa, [] { return scene_spa::create(characterId, sceneId); },
        [] { return spa_pictures::forVisit(characterId, sceneId); });
    // The picture list is wrapped in a lambda so that characterId is read when the list is asked
    // for; passing its value here would fix the choice at registration.
    registerScreen(
        Screen::Dress, [] { return scene_dress::create(); },
        [] { return scene_dress::pictures(characterId); });
    registerLoadingScreen(
        [](const Loading& loading, ScreenFactory next, float fadeSeconds) {
            // The next screen travels as a factory inside the callback, so it is made only when
            // the loading scene calls for it, together with its fade time.
            return scene_loading::create(
                loading.images, loading.sounds, loading.musics,
                [next = std::move(next), fadeSeconds] {
                    return scene_loading::NextScene(next(), fadeSeconds);
                },
                loading.advert);
        },
        scene_loading::pictures);
}

} // namespace G
