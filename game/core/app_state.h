#pragma once
// The run's process-wide state, in one place: what start-up, the lifecycle hooks, the
// screens and the popups keep between scenes. The device profile (device_profile.h) is the
// other half. resetRunState puts all of it back to its load values, so a test (or anything
// else that starts the game over in one process) begins from the same state every time.
#include "game/core/config_csv.h"

#include <functional>
#include <memory>
#include <string>

class Layer;
class MoreGamesData;

namespace G {

// --- start-up and the lifecycle
// The game's store id (read from "app.csv" on iOS); empty until read.
inline std::string AppStoreID;
// The reader of "app.csv" (iOS only), kept for the lifecycle hooks and the bridge.
inline std::shared_ptr<ConfigCSV> appConfig;
// Lifecycle hooks; unset until start-up installs them.
inline std::function<void()> onApplicationDidFinishLaunching;
inline std::function<void()> onApplicationWillEnterForeground;
inline std::function<void()> onApplicationDidEnterBackground;
// From the background hook to the next foreground hook.
inline bool isBackground = false;
// Android: an advert came to the front since the last return to the foreground.
inline bool adHasShown = false;
// A resume cover is up, and how to take it down.
inline bool ADLoadingCall = false;
inline std::function<void()> ADLoadingCallFunc;
// The picture behind the resume cover, made once by start-up and kept for the whole run; the
// cover adds and removes this same layer each time the game comes back.
inline std::shared_ptr<Layer> popBG;
// The one catalogue of the run, made at start-up with the bridge's address.
inline std::shared_ptr<MoreGamesData> moreGamesData;

// --- the child's choices
inline int characterId = 1; // car 1 to 4
inline int sceneId = 1;     // 1 to 4 the spa settings, 5 the dress-up
// Set by the car selection each time it is made, so that coming back home does not show the
// news blast again; cleared on every entry of the home scene.
inline bool returnHome = false;

// --- sound and touch
inline bool isSoundMute = false;
// Every layer ignores touches until the next touch ends (after an advert or the news blast).
inline bool globalTouchIntercepted = false;
// The class-wide touch sound each new button takes ("" for none). The car and scene
// selections leave theirs set for the buttons of the screens after them, so it is state of
// the run, not of one build.
inline std::string buttonDefaultTouchSound;

// Everything above and the device profile back to their load values; pending work on the
// game thread's queue runs first, so nothing it holds lands on the fresh state.
void resetRunState();

} // namespace G

// Set once the run's single repeated advert request has been used.
inline bool m_retried = false;
