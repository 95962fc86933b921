#pragma once
// Music (one track) and sound effects with handles.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A sound decoded away from the game thread, waiting to be taken in by its backend.
class DecodedSound {
public:
    virtual ~DecodedSound() = default;
};
using DecodedSoundPtr = std::unique_ptr<DecodedSound>;
using DecodeJob = std::function<DecodedSoundPtr()>;

class Audio {
public:
    virtual ~Audio() = default;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic(bool release) = 0;
    virtual void preloadMusic(const std::string& file) = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float v) = 0; // 0..1
    virtual float getMusicVolume() const = 0;
    // Returns a handle (> 0), or 0 when the file could not be played.
    virtual int playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(int handle) = 0;
    // Brings a playing effect to `level` (0..1, times the effects volume) in a straight line
    // over `seconds`, from the level it has now: a held tool's loop follows the touch this way
    // without a click and without starting again from its first sample.
    virtual void fadeEffect(int handle, float level, float seconds) = 0;
    // Lowers a playing effect to silence over `seconds`, then stops it.
    virtual void fadeOutEffect(int handle, float seconds) = 0;
    virtual void stopAllEffects() = 0;
    // A spoken line: played as an effect at the voices' level, while effects and music duck
    // under it. Returns a handle as playEffect does.
    virtual int playVoice(const std::string& file) = 0;
    // How long a sound lasts as decoded, in seconds; 0 when it cannot be played.
    virtual double soundSeconds(const std::string& file) = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual float getEffectsVolume() const = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;

    // Preloading on a worker thread, in two halves. decodeLater (game thread) gives the work
    // that decodes `file` as an effect or as music, to run on any thread and touching nothing
    // the backend holds; an empty job means there is nothing to decode (already loaded, or no
    // sound at all). adoptDecoded (game thread) keeps what the job made, so that the file is
    // preloaded exactly as preloadEffect or preloadMusic would have left it; given nothing, it
    // preloads the file itself, which also reports a file that is missing or broken.
    virtual DecodeJob decodeLater(const std::string& file, bool music);
    virtual void adoptDecoded(const std::string& file, bool music, DecodedSoundPtr sound);
};

// SDL_mixer backend; with no audio device it logs once and stays silent.
std::unique_ptr<Audio> createMixerAudio();

// Remembers every call, for tests.
class RecordingAudio : public Audio {
public:
    struct Event {
        std::string op;   // "playMusic", "stopMusic", "playEffect", "playVoice", ...
        std::string file; // empty where the call has none
        bool loop = false;
        int handle = 0;
        double at = 0;     // the virtual clock when the call was made
        float level = 0;   // fadeEffect's level
        float seconds = 0; // fadeEffect's and fadeOutEffect's time
    };
    std::vector<Event> events;
    std::string music;
    bool musicPlaying = false;
    float musicVolume = 1, effectsVolume = 1;
    int nextHandle = 1;
    std::vector<int> loopingHandles;
    // What soundSeconds answers: every sound lasts this long.
    double defaultSeconds = 0;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool release) override;
    void preloadMusic(const std::string& file) override;
    bool isMusicPlaying() const override { return musicPlaying; }
    void setMusicVolume(float v) override;
    float getMusicVolume() const override { return musicVolume; }
    int playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(int handle) override;
    void fadeEffect(int handle, float level, float seconds) override;
    void fadeOutEffect(int handle, float seconds) override;
    void stopAllEffects() override;
    int playVoice(const std::string& file) override;
    double soundSeconds(const std::string& file) override;
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    void setEffectsVolume(float v) override;
    float getEffectsVolume() const override { return effectsVolume; }
    void pauseAll() override;
    void resumeAll() override;
    // Effects and voices played with this file name.
    size_t countEffect(const std::string& file) const;

protected:
    // Notes a call, stamped with the virtual clock.
    void record(Event e);
};

} // namespace eng
