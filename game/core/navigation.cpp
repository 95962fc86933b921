/*
 * Keeps the factories the program registers and uses them to replace the running scene. Pictures
 * may be decoded ahead into a single slot; each way on, straight or through the loading screen,
 * first empties that slot, using its pictures only if destination and starting scene both match.
 * Only then is the new scene made and handed to the director. A factory that yields no scene
 * leaves the running one in place.
 */
#include "game/core/navigation.h"

#include "engine/director.h"
#include "engine/renderer.h"
#include "game/core/game_log.h"

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace G {
namespace {

struct Registered {
    ScreenFactory make;
    ScreenPictures pictures;
};

// A function-local static is built on the first call, so registration works however early in
// start-up it happens.
std::map<Screen, Registered>& screens() {
    static std::map<Screen, Registered> registered;
    return registered;
}

LoadingFactory& loadingScreen() {
    static LoadingFactory registered;
    return registered;
}

ScreenPictures& loadingScreenPictures() {
    static ScreenPictures registered;
    return registered;
}

// What is being decoded ahead, for which way (a screen, or the loading screen: nullopt) and
// from which scene: a way decided in a scene that is gone since is not taken.
struct Prepared {
    std::optional<Screen> screen;
    std::weak_ptr<eng::Node> from;
    std::unique_ptr<eng::Preloader> pictures;
};

std::weak_ptr<eng::Node> runningScene() {
    eng::Scene* running = eng::Director::getInstance().getRunningScene();
    return running ? running->weak() : std::weak_ptr<eng::Node>{};
}

std::optional<Prepared>& prepared() {
    static std::optional<Prepared> slot;
    return slot;
}

void startPreparing(std::optional<Screen> screen, const ScreenPictures& pictures) {
    // Dropped before the check below, so preparing a screen without pictures still cancels the
    // earlier preparation.
    prepared().reset();
    if (!pictures)
        return;
    prepared() = Prepared{screen, runningScene(),
                          std::make_unique<eng::Preloader>(pictures(), std::vector<std::string>{},
                                                           std::vector<std::string>{})};
}

// Going to `screen` (nullopt: the loading screen) takes in what was prepared for it and drops
// what was prepared for another way.
void takePrepared(std::optional<Screen> screen) {
    if (!prepared())
        return;
    // Moved out and the slot emptied before the checks, so a preparation that does not match is
    // discarded on return, not kept for a later move.
    Prepared taken = std::move(*prepared());
    prepared().reset();
    const std::shared_ptr<eng::Node> from = taken.from.lock();
    if (taken.screen != screen || !from || from.get() != runningScene().lock().get())
        return;
    // Finish the decoding first, then hand everything to the renderer at once: the maximum limit
    // leaves nothing over for later frames.
    taken.pictures->finish();
    if (eng::Renderer* renderer = eng::Director::getInstance().getRenderer())
        taken.pictures->prepareSome(*renderer, std::numeric_limits<size_t>::max());
}

} // namespace

void registerScreen(Screen screen, ScreenFactory make, ScreenPictures pictures) {
    screens()[screen] = {std::move(make), std::move(pictures)};
}

void registerLoadingScreen(LoadingFactory make, ScreenPictures pictures) {
    loadingScreen() = std::move(make);
    loadingScreenPictures() = std::move(pictures);
}

void prepare(Screen screen) {
    auto found = screens().find(screen);
    startPreparing(screen, found == screens().end() ? ScreenPictures{} : found->second.pictures);
}

void prepareLoadingScreen() {
    startPreparing(std::nullopt, loadingScreenPictures());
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
    // Must come before replaceScene, because the match is made against the scene still running,
    // and before makeScreen, so that the new scene finds its pictures ready.
    takePrepared(screen);
    if (eng::ScenePtr scene = makeScreen(screen))
        eng::Director::getInstance().replaceScene(scene, fadeSeconds);
}

std::vector<std::string> picturesOf(Screen screen) {
    auto found = screens().find(screen);
    return found != screens().end() && found->second.pictures ? found->second.pictures()
                                                              : std::vector<std::string>{};
}

void goTo(Screen screen, const Loading& loading, float fadeSeconds) {
    Loading withPictures = loading;
    // Images {a} and screen pictures {b, c} become {a, b, c}; with no screen pictures, an absent
    // image list stays absent. The caller's loading is not changed.
    if (std::vector<std::string> pictures = picturesOf(screen); !pictures.empty()) {
        std::vector<std::string>& images =
            withPictures.images.emplace(loading.images.value_or(std::vector<std::string>{}));
        for (std::string& name : pictures)
            images.push_back(std::move(name));
    }
    // Only the screen's name is captured: the picture list is taken now, but the scene itself is
    // made when the loading screen calls the factory.
    goThroughLoading(
        withPictures, [screen] { return makeScreen(screen); }, fadeSeconds);
}

void goThroughLoading(const Loading& loading, ScreenFactory next, float fadeSeconds) {
    takePrepared(std::nullopt);
    if (!loadingScreen()) {
        gameLog("no loading screen is registered");
        return;
    }
    // The fade is passed to the loading screen for its own hand-over; the loading screen itself is
    // put up without one.
    if (eng::ScenePtr scene = loadingScreen()(loading, std::move(next), fadeSeconds))
        eng::Director::getInstance().replaceScene(scene);
}

} // namespace G
