/*
 * Gives Audio its default for worker preloading, which is to do no work on the worker, and
 * implements the backend that makes no sound. Each RecordingAudio call that changes something
 * appends one event in call order and updates the public fields, so a test can check both the
 * history and the resulting state.
 */
#include "audio.h"

#include <algorithm>

namespace eng {

DecodeJob Audio::decodeLater(const std::string&, bool) {
    return {};
}

// Ignores the decoded sound and preloads through the virtual methods, so RecordingAudio logs an
// ordinary preload event. MixerAudio ends its own version with this call.
void Audio::adoptDecoded(const std::string& file, bool music, DecodedSoundPtr) {
    if (music)
        preloadMusic(file);
    else
        preloadEffect(file);
}

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    events.push_back({"playMusic", file, loop, 0});
    music = file;
    musicPlaying = true;
}

// Without release, music keeps the name of the stopped track.
void RecordingAudio::stopMusic(bool release) {
    events.push_back({"stopMusic", {}, false, 0});
    musicPlaying = false;
    if (release)
        music.clear();
}

void RecordingAudio::preloadMusic(const std::string& file) {
    events.push_back({"preloadMusic", file, false, 0});
}

// The event carries no value; the clamped volume is read from musicVolume, where 1.5 becomes 1.
void RecordingAudio::setMusicVolume(float v) {
    musicVolume = std::clamp(v, 0.0f, 1.0f);
    events.push_back({"setMusicVolume", {}, false, 0});
}

int RecordingAudio::playEffect(const std::string& file, bool loop) {
    const int handle = nextHandle++;
    events.push_back({"playEffect", file, loop, handle});
    // Only loops are tracked, as a single play has no end to observe here.
    if (loop)
        loopingHandles.push_back(handle);
    return handle;
}

// Recorded even for an unknown handle, which then erases nothing.
void RecordingAudio::stopEffect(int handle) {
    events.push_back({"stopEffect", {}, false, handle});
    std::erase(loopingHandles, handle);
}

void RecordingAudio::stopAllEffects() {
    events.push_back({"stopAllEffects", {}, false, 0});
    loopingHandles.clear();
}

void RecordingAudio::preloadEffect(const std::string& file) {
    events.push_back({"preloadEffect", file, false, 0});
}

void RecordingAudio::unloadEffect(const std::string& file) {
    events.push_back({"unloadEffect", file, false, 0});
}

void RecordingAudio::setEffectsVolume(float v) {
    effectsVolume = std::clamp(v, 0.0f, 1.0f);
    events.push_back({"setEffectsVolume", {}, false, 0});
}

// Leaves musicPlaying and the looping handles as they were.
void RecordingAudio::pauseAll() {
    events.push_back({"pauseAll", {}, false, 0});
}

void RecordingAudio::resumeAll() {
    events.push_back({"resumeAll", {}, false, 0});
}

size_t RecordingAudio::countEffect(const std::string& file) const {
    return size_t(std::count_if(events.begin(), events.end(), [&](const Event& e) {
        return e.op == "playEffect" && e.file == file;
    }));
}

} // namespace eng
