#include "game/core/navigation.h"

#include "engine/director.h"
#include "game/core/game_log.h"

#include <map>
#include <utility>

namespace G {
namespace {

std::map<Screen, ScreenFactory>& screens() {
    static std::map<Screen, ScreenFactory> registered;
    return registered;
}

LoadingFactory& loadingScreen() {
    static LoadingFactory registered;
    return registered;
}

} // namespace

void registerScreen(Screen screen, ScreenFactory make) {
    screens()[screen] = std::move(make);
}

void registerLoadingScreen(LoadingFactory make) {
    loadingScreen() = std::move(make);
}

eng::ScenePtr makeScreen(Screen screen) {
    auto found = screens().find(screen);
    if (found == screens().end() || !found->second) {
        gameLog("no scene is registered for screen %d", static_cast<int>(screen));
        return nullptr;
    }
    return found->second();
}

void goTo(Screen screen, float fadeSeconds) {
    if (eng::ScenePtr scene = makeScreen(screen))
        eng::Director::getInstance().replaceScene(scene, fadeSeconds);
}

void goTo(Screen screen, const Loading& loading, float fadeSeconds) {
    goThroughLoading(
        loading, [screen] { return makeScreen(screen); }, fadeSeconds);
}

void goThroughLoading(const Loading& loading, ScreenFactory next, float fadeSeconds) {
    if (!loadingScreen()) {
        gameLog("no loading screen is registered");
        return;
    }
    if (eng::ScenePtr scene = loadingScreen()(loading, std::move(next), fadeSeconds))
        eng::Director::getInstance().replaceScene(scene);
}

} // namespace G
