#pragma once
// The sound switch: muted (G::isSoundMute), or music and effects at their default volumes.
#include "game/core/app_state.h"
#include "game/core/device_profile.h"
#include "game/core/run_settings.h"

#include <string>

namespace G {

inline constexpr float defaultMusicVolume = 0.6f;
inline constexpr float defaultEffectsVolume = 1.0f;

void soundMute(bool mute);

// A screen's music, looping. The piece already playing goes on where it is (home and the car
// selection share theirs); another replaces it from its start.
void playScreenMusic(const std::string& file);

// The desktop remembers the sound switch between runs (in the user defaults); the phone
// flavours start with sound every time. What a run starts with: silent when asked to be
// (--mute), else the remembered switch.
bool startsMuted();
// The player switched the sound: the desktop keeps the choice for the next run.
void rememberSoundMute(bool mute);

} // namespace G
