/*
 * Returns the run's process-wide state to its starting values: queued game-thread work runs out
 * first, then ids, hooks, flags and shared objects are cleared, and the device profile and voice
 * director are reset last through their own functions.
 */
#include "game/core/app_state.h"

#include "game/core/device_profile.h"
#include "game/core/main_thread_queue.h"
#include "game/core/play_state.h"
#include "game/core/voice_director.h"

namespace G {

void resetRunState() {
    mainThreadQueue().drain();
    AppStoreID.clear();
    appConfig.reset();
    onApplicationDidFinishLaunching = nullptr;
    onApplicationWillEnterForeground = nullptr;
    onApplicationDidEnterBackground = nullptr;
    isBackground = false;
    adHasShown = false;
    ADLoadingCall = false;
    ADLoadingCallFunc = nullptr;
    popBG.reset();
    moreGamesData.reset();
    resetAllInstance();
    returnHome = false;
    isSoundMute = false;
    globalTouchIntercepted = false;
    buttonDefaultTouchSound.clear();
    m_retried = false;
    resetDeviceProfile();
    voiceDirector().reset();
}

} // namespace G
