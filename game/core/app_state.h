#pragma once
// Application-wide state that start-up and the lifecycle hooks keep.
#include <functional>
#include <string>

namespace G {

// The game's store id (read from "app.csv" on iOS); empty until read.
inline std::string AppStoreID;
// From the background hook to the next foreground hook.
inline bool isBackground = false;
// A resume cover is up, and how to take it down.
inline bool ADLoadingCall = false;
inline std::function<void()> ADLoadingCallFunc;

} // namespace G
