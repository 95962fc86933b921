#pragma once
// Application-wide state that start-up and the lifecycle hooks keep.
#include "game/core/config_csv.h"

#include <functional>
#include <memory>
#include <string>

namespace G {

// The game's store id (read from "app.csv" on iOS); empty until read.
inline std::string AppStoreID;
// From the background hook to the next foreground hook.
inline bool isBackground = false;
// A resume cover is up, and how to take it down.
inline bool ADLoadingCall = false;
inline std::function<void()> ADLoadingCallFunc;
// The reader of "app.csv" (iOS only), kept for the lifecycle hooks and the bridge.
inline std::shared_ptr<ConfigCSV> appConfig;

} // namespace G
