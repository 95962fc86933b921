// The scripted child taking over a game someone else has been playing: it looks at the screen
// that is up and goes on from there until the spa and the dress-up are each finished once and
// the title screen is back.
#include "game/autoplay/player.h"
#include "game/core/game_log.h"
#include "game/scenes/scene_characters.h"
#include "game/scenes/scene_characters2.h"
#include "game/scenes/scene_home.h"

namespace autoplay {

namespace {

// Screens the player may pass through before it gives up: a whole visit takes about a dozen.
constexpr int kMostTurns = 40;

} // namespace

Task takeOver(Player& p) {
    gameLog("autoplay: takes over on the %s", screenName(currentScreen()));
    p.lift();
    // A farewell already under way ends first.
    co_await p.wait(3);
    bool spaDone = false, dressDone = false;
    for (int turn = 0; turn < kMostTurns; ++turn) {
        co_await p.until(
            [] {
                const Screen s = currentScreen();
                return s != Screen::None && s != Screen::Loading;
            },
            20, "no screen came up");
        co_await p.wait(1);
        co_await putAwayCards(p);
        const Screen here = currentScreen();
        const bool bothDone = spaDone && dressDone;
        if (here == Screen::Spa || here == Screen::Dress) {
            // A farewell the other child started may take the screen away mid-step; the
            // player then goes on from the screen that comes.
            try {
                if (here == Screen::Spa) {
                    co_await playSpa(p);
                    spaDone = true;
                } else {
                    co_await playDress(p);
                    dressDone = true;
                }
            } catch (const StepFailed& e) {
                if (currentScreen() == here)
                    throw;
                gameLog("autoplay: the %s went away (%s)", screenName(here), e.what());
                p.lift();
            }
            continue;
        }
        if (here == Screen::Home && bothDone) {
            p.moment("home");
            co_return;
        }
        // What to tap on a screen on the way: forward to what is left to play, or back home.
        std::vector<int> path;
        std::string what;
        if (here == Screen::Home) {
            path = {scene_home::tagPlayButton};
            what = "play button";
        } else if (here == Screen::Cars && bothDone) {
            path = {scene_characters::tagBackButton};
            what = "back button";
        } else if (here == Screen::Cars) {
            const int car = spaDone ? p.plan().dressCar : p.plan().spaCar;
            path = {scene_characters::tagCarLayer, scene_characters::tagFirstCar + car - 1};
            what = "car " + std::to_string(car);
        } else if (here == Screen::Scenes && bothDone) {
            path = {scene_characters2::tagBackButton};
            what = "back button";
        } else if (here == Screen::Scenes) {
            const int picture = spaDone ? kDressPicture : p.plan().spaSetting;
            path = {scene_characters2::tagItemLayer,
                    scene_characters2::tagFirstPicture + picture - 1};
            what = "picture " + std::to_string(picture);
        } else {
            continue;
        }
        co_await p.tapNode(path, what);
        co_await p.until([here] { return currentScreen() != here; }, 6, "");
    }
    throw StepFailed("the visit went round " + std::to_string(kMostTurns) +
                     " screens without an end");
}

} // namespace autoplay
