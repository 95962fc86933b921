#include "game/core/navigation.h"

#include "engine/director.h"
#include "game/core/game_log.h"

#include <map>
#include <utility>

namespace G {
namespace {

struct Registered {
    ScreenFactory make;
    ScreenPictures pictures;
};

std::map<Screen, Registered>& screens() {
    static std::map<Screen, Registered> registered;
    return registered;
}

LoadingFactory& loadingScreen() {
    static LoadingFactory registered;
    return registered;
}

} // namespace

void registerScreen(Screen screen, ScreenFactory make, ScreenPictures pictures) {
    screens()[screen] = {std::move(make), std::move(pictures)};
}

void registerLoadingScreen(LoadingFactory make) {
    loadingScreen() = std::move(make);
}

eng::ScenePtr makeScreen(Screen screen) {
    auto found = screens().find(screen);
    if (found == screens().end() || !found->second.make) {
        gameLog("no scene is registered for screen %d", static_cast<int>(screen));
        return nullptr;
    }
    return found->second.make();
}

void goTo(Screen screen, float fadeSeconds) {
    if (eng::ScenePtr scene = makeScreen(screen))
        eng::Director::getInstance().replaceScene(scene, fadeSeconds);
}

void goTo(Screen screen, const Loading& loading, float fadeSeconds) {
    Loading withPictures = loading;
    if (auto found = screens().find(screen); found != screens().end() && found->second.pictures) {
        std::vector<std::string>& images =
            withPictures.images.emplace(loading.images.value_or(std::vector<std::string>{}));
        for (std::string& name : found->second.pictures())
            images.push_back(std::move(name));
    }
    goThroughLoading(
        withPictures, [screen] { return makeScreen(screen); }, fadeSeconds);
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
