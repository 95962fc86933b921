#pragma once
// The game's name on the desktop: its menu entry is packaging/<id>.desktop, and its window's
// class is the same, so that launchers and docks put the window under the entry.
namespace G {

inline constexpr const char* desktopEntryId = "org.bubblywheels.BubblyWheels";

} // namespace G
