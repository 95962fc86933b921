/*
 * Switches the sound, keeps a screen's music going, and stores the desktop's mute choice.
 * soundMute changes only the running game; rememberSoundMute writes the choice that startsMuted
 * reads at a later start.
 */
#include "game/core/sound.h"

#include "engine/director.h"

namespace G {

void soundMute(bool mute) {
    auto& audio = eng::Director::getInstance().getAudio();
    audio.setMusicVolume(mute ? 0 : defaultMusicVolume);
    audio.setEffectsVolume(mute ? 0 : defaultEffectsVolume);
    isSoundMute = mute;
}

namespace {
const char* const soundMutedKey = "sound muted";
}

void playScreenMusic(const std::string& file) {
    static std::string playing;
    auto& audio = eng::Director::getInstance().getAudio();
    // The name alone is not enough: the same piece starts again if it has stopped meanwhile.
    if (file == playing && audio.isMusicPlaying())
        return;
    audio.stopMusic(true);
    audio.playMusic(file, true);
    playing = file;
}

bool startsMuted() {
    if (runSettings().mute)
        return true;
    return isDesktopPlayer &&
           eng::Director::getInstance().getUserDefaults().getBoolForKey(soundMutedKey);
}

void rememberSoundMute(bool mute) {
    if (isDesktopPlayer)
        eng::Director::getInstance().getUserDefaults().setBoolForKey(soundMutedKey, mute);
}

} // namespace G
