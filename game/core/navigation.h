#pragma once
// How one screen moves on to another without knowing it: each screen is named here, the
// program registers a factory for each at start-up, and a screen asks to go to a name,
// straight or through the loading screen. So no screen includes another.
#include "engine/scene.h"
#include "game/core/advert_wait.h"
#include "game/core/resources.h"

#include <functional>

namespace G {

enum class Screen { Home, CarSelection, SceneSelection, Spa, Dress };

using ScreenFactory = std::function<eng::ScenePtr()>;
// The pictures a new scene of the screen shows, as the game stands when it is asked: going to
// the screen through the loading screen decodes them with the loading's own lists, so the
// scene's first frames decode nothing themselves.
using ScreenPictures = std::function<std::vector<std::string>()>;

// What the loading screen preloads before the hand-over, and the advert it may ask for.
struct Loading {
    AssetList images{}, sounds{}, musics{};
    AdKind advert{};
};

// The loading screen: preloads, then makes the next scene and hands over through a fade of
// that many seconds.
using LoadingFactory =
    std::function<eng::ScenePtr(const Loading& loading, ScreenFactory next, float fadeSeconds)>;

void registerScreen(Screen screen, ScreenFactory make, ScreenPictures pictures = {});
// `pictures`: the loading screen's own.
void registerLoadingScreen(LoadingFactory make, ScreenPictures pictures = {});

// Decodes on worker threads, while the running scene is still up, the pictures the screen's
// next scene shows (prepare) or the loading screen's own (prepareLoadingScreen), for a way on
// that is already decided but comes a moment later: going there takes them into the texture
// cache, waiting for the workers if they are still busy, so the new scene's first frame
// decodes nothing and what the game does never depends on the workers' speed. One way is
// prepared at a time: preparing or going anywhere else drops what was prepared.
void prepare(Screen screen);
void prepareLoadingScreen();

// A new scene of the screen; nullptr (logged) when nothing is registered for it.
eng::ScenePtr makeScreen(Screen screen);
// The pictures a new scene of the screen shows, as the game stands now; none when nothing is
// registered for it.
std::vector<std::string> picturesOf(Screen screen);

// Replaces the running scene by the screen, through a fade of that many seconds.
void goTo(Screen screen, float fadeSeconds = 0);
// The same through the loading screen.
void goTo(Screen screen, const Loading& loading, float fadeSeconds = 0);
// Through the loading screen to whatever next makes (a menu's scene factories).
void goThroughLoading(const Loading& loading, ScreenFactory next, float fadeSeconds = 0);

} // namespace G
