/*
 * Turns calls to play, stop, fade or preload sound into a list of events stamped with the
 * director's time, and keeps a little state beside it (current music, volumes, looping handles)
 * that can be read afterwards. Effects and voices draw handles from one counter, so a handle names
 * one sound across both. The two Audio methods at the top are fallbacks: an empty decode job, and
 * adoption that ignores the decoded sound and preloads by name.
 */
#include "audio.h"

#include "director.h"

#include <algorithm>
#include <utility>

namespace eng {

DecodeJob Audio::decodeLater(const std::string&, bool) {
    return {};
}

void Audio::adoptDecoded(const std::string& file, bool music, DecodedSoundPtr) {
    if (music)
        preloadMusic(file);
    else
        preloadEffect(file);
}

void RecordingAudio::record(Event e) {
    e.at = Director::getInstance().now();
    events.push_back(std::move(e));
}

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    record({"playMusic", file, loop, 0});
    music = file;
    musicPlaying = true;
}

void RecordingAudio::stopMusic(bool release) {
    record({"stopMusic", {}, false, 0});
    musicPlaying = false;
    // Without `release` the name stays, so `music` can still name a track while musicPlaying is
    // false.
    if (release)
        music.clear();
}

void RecordingAudio::preloadMusic(const std::string& file) {
    record({"preloadMusic", file, false, 0});
}

void RecordingAudio::setMusicVolume(float v) {
    // Clamped before recording, so the event holds the volume in force: 1.5 is kept and logged as
    // 1.
    musicVolume = std::clamp(v, 0.0f, 1.0f);
    record({"setMusicVolume", {}, false, 0, 0, musicVolume});
}

int RecordingAudio::playEffect(const std::string& file, bool loop) {
    const int handle = nextHandle++;
    record({"playEffect", file, loop, handle});
    if (loop)
        loopingHandles.push_back(handle);
    return handle;
}

void RecordingAudio::stopEffect(int handle) {
    record({"stopEffect", {}, false, handle});
    std::erase(loopingHandles, handle);
}

void RecordingAudio::fadeEffect(int handle, float level, float seconds) {
    record({"fadeEffect", {}, false, handle, 0, std::clamp(level, 0.0f, 1.0f), seconds});
}

void RecordingAudio::fadeOutEffect(int handle, float seconds) {
    // The handle leaves loopingHandles at once, not after `seconds`; fadeEffect down to level 0
    // keeps it there.
    record({"fadeOutEffect", {}, false, handle, 0, 0, seconds});
    std::erase(loopingHandles, handle);
}

int RecordingAudio::playVoice(const std::string& file) {
    const int handle = nextHandle++;
    record({"playVoice", file, false, handle});
    return handle;
}

double RecordingAudio::soundSeconds(const std::string&) {
    return defaultSeconds;
}

void RecordingAudio::stopAllEffects() {
    record({"stopAllEffects", {}, false, 0});
    loopingHandles.clear();
}

void RecordingAudio::preloadEffect(const std::string& file) {
    record({"preloadEffect", file, false, 0});
}

void RecordingAudio::unloadEffect(const std::string& file) {
    record({"unloadEffect", file, false, 0});
}

void RecordingAudio::setEffectsVolume(float v) {
    effectsVolume = std::clamp(v, 0.0f, 1.0f);
    record({"setEffectsVolume", {}, false, 0, 0, effectsVolume});
}

void RecordingAudio::pauseAll() {
    record({"pauseAll", {}, false, 0});
}

void RecordingAudio::resumeAll() {
    record({"resumeAll", {}, false, 0});
}

size_t RecordingAudio::countEffect(const std::string& file) const {
    // Counts starts, voices included, whether or not the sound was stopped later.
    return size_t(std::count_if(events.begin(), events.end(), [&](const Event& e) {
        return (e.op == "playEffect" || e.op == "playVoice") && e.file == file;
    }));
}

} // namespace eng
