#include "game/core/sound.h"

#include "engine/director.h"

namespace G {

void soundMute(bool mute) {
    auto& audio = eng::Director::getInstance().getAudio();
    audio.setMusicVolume(mute ? 0 : defaultMusicVolume);
    audio.setEffectsVolume(mute ? 0 : defaultEffectsVolume);
    isSoundMute = mute;
}

} // namespace G
