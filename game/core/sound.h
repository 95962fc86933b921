#pragma once
// The sound switch: muted (G::isSoundMute), or music and effects at their default volumes.
#include "game/core/app_state.h"

namespace G {

inline constexpr float defaultMusicVolume = 0.6f;
inline constexpr float defaultEffectsVolume = 1.0f;

void soundMute(bool mute);

} // namespace G
