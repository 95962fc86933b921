#pragma once
// The sound switch: muted, or music and effects at their default volumes.

namespace G {

inline constexpr float defaultMusicVolume = 0.6f;
inline constexpr float defaultEffectsVolume = 1.0f;
inline bool isSoundMute = false;

void soundMute(bool mute);

} // namespace G
