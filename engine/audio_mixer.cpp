#include "audio.h"

#include "audio_levels.h"
#include "director.h"
#include "file_io.h"
#include "log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace eng {

namespace {

// A sound effect is decoded whole into memory and music is streamed: each has its own bound,
// and only a regular file is handed to the decoder (a FIFO would hang it).
bool fitsItsKind(const std::string& path, bool music, std::string* why) {
    return file_io::regularFileSize(path, music ? file_io::kMaxMusicBytes : file_io::kMaxSoundBytes,
                                    why)
        .has_value();
}

// The pool starts with 32 channels and grows by 32 when full: 32, 64, 96, then 128 at most.
constexpr int kChannels = 32, kMaxChannels = 128;

// A chunk or a music stream decoded by a preloading worker; freed unless its backend keeps it.
struct MixerSound final : DecodedSound {
    // A job fills the one it was asked for; that one stays null too when decoding fails.
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    ~MixerSound() override {
        if (chunk)
            Mix_FreeChunk(chunk);
        if (music)
            Mix_FreeMusic(music);
    }
};

// Scales 0..1 to SDL_mixer's 0..128, rounded to the nearest step: 0.3 gives 38.4, so 38.
int mixVolume(float v) {
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

constexpr int kRate = 44100;
// Sample frames a sound buffer holds. A page's sound is mixed on the game's own thread, between
// its frames: its buffer (93 ms) outlasts the longest frame a tablet takes to draw in the
// browser (about 50 ms), where a desktop's audio thread keeps a short one filled (23 ms).
#ifdef __EMSCRIPTEN__
constexpr int kBufferFrames = 4096;
#else
constexpr int kBufferFrames = 1024;
#endif

// What the audio thread needs to know of one channel's sound: its group and the level the
// game last asked for. The game thread writes a new level and bumps `order`; the audio thread
// starts a ramp whenever it sees a new order.
struct ChannelLevel {
    std::atomic<bool> voice{false};
    std::atomic<float> level{1}, seconds{0};
    std::atomic<unsigned> order{0};
    unsigned seen = 0;
    mix::Ramp ramp;
};

class MixerAudio final : public Audio {
public:
    MixerAudio() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logf("audio: no audio device (%s), sound is off", SDL_GetError());
            return;
        }
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
            logf("audio: no audio device (%s), sound is off", Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        Mix_AllocateChannels(kChannels);
        channelHandle_.assign(kChannels, 0);
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        // The levels and the soft clip work on the format asked for; a device that gave
        // another plays at the plain volumes.
        shaped_ = rate == kRate && format == AUDIO_S16SYS && channels == 2;
        if (shaped_)
            Mix_SetPostMix(&MixerAudio::postMix, this);
        else
            logf("audio: device format %d Hz, %d channels: the mix is not levelled", rate,
                 channels);
        open_ = true;
    }

    ~MixerAudio() override {
        if (!open_)
            return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_SetPostMix(nullptr, nullptr);
        for (auto& [file, chunk] : effects_)
            Mix_FreeChunk(chunk);
        for (auto& [file, mus] : musics_)
            Mix_FreeMusic(mus);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playMusic(const std::string& file, bool loop) override {
        Mix_Music* mus = music(file);
        if (!mus)
            return;
        if (!shaped_) // else the mix keeps the music's volume, ducked or not
            Mix_VolumeMusic(mixVolume(musicVolume_));
        if (Mix_PlayMusic(mus, loop ? -1 : 1) != 0)
            reportOnce("audio: cannot play music " + file + ": " + Mix_GetError());
    }

    void stopMusic(bool release) override {
        if (!open_)
            return;
        Mix_HaltMusic();
        // Release drops every loaded track, not just the one that was playing; the next playMusic
        // loads its file again.
        if (release) {
            for (auto& [file, mus] : musics_)
                Mix_FreeMusic(mus);
            musics_.clear();
        }
    }

    void preloadMusic(const std::string& file) override { music(file); }

    // A paused track still counts as playing, so this stays true after pauseAll.
    bool isMusicPlaying() const override { return open_ && Mix_PlayingMusic() != 0; }

    void setMusicVolume(float v) override {
        musicVolume_ = std::clamp(v, 0.0f, 1.0f);
        if (open_ && !shaped_) // else the mix sets it on its next buffer, ducked or not
            Mix_VolumeMusic(mixVolume(musicVolume_));
    }

    float getMusicVolume() const override { return musicVolume_; }

    int playEffect(const std::string& file, bool loop) override { return play(file, loop, false); }

    int playVoice(const std::string& file) override {
        const int handle = play(file, false, true);
        if (handle)
            voiceHeardAt_.store(mixedFrames_.load()); // the room ducks from the first buffer
        return handle;
    }

    double soundSeconds(const std::string& file) override {
        Mix_Chunk* chunk = effect(file);
        int rate = 0, channels = 0;
        Uint16 format = 0;
        if (!chunk || !Mix_QuerySpec(&rate, &format, &channels) || rate <= 0 || channels <= 0)
            return 0;
        const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
        return double(chunk->alen) / double(rate * channels * bytes);
    }

    void fadeEffect(int handle, float level, float seconds) override {
        for (size_t ch = 0; ch < channelHandle_.size(); ++ch)
            if (handle > 0 && channelHandle_[ch] == handle)
                setLevel(ch, level, seconds);
    }

    void fadeOutEffect(int handle, float seconds) override {
        if (!open_ || handle <= 0)
            return;
        for (size_t ch = 0; ch < channelHandle_.size(); ++ch)
            if (channelHandle_[ch] == handle) {
                setLevel(ch, 0, seconds);
                // Stopped once the ramp has reached silence, a buffer later to be sure.
                Mix_ExpireChannel(int(ch), int(std::lround(seconds * 1000)) + 50);
                channelHandle_[ch] = 0;
            }
    }

    void stopEffect(int handle) override {
        if (!open_ || handle <= 0)
            return;
        // An effect that ended by itself leaves its handle here until the channel is used again.
        // Halting that idle channel does nothing, and once a new effect has overwritten the entry,
        // the old handle matches no channel and cannot stop the newcomer.
        for (size_t ch = 0; ch < channelHandle_.size(); ++ch)
            if (channelHandle_[ch] == handle) {
                Mix_HaltChannel(int(ch));
                channelHandle_[ch] = 0;
            }
    }

    void stopAllEffects() override {
        if (!open_)
            return;
        Mix_HaltChannel(-1);
        std::fill(channelHandle_.begin(), channelHandle_.end(), 0);
    }

    void preloadEffect(const std::string& file) override { effect(file); }

    void unloadEffect(const std::string& file) override {
        if (!open_)
            return;
        auto it = effects_.find(resolve(file));
        if (it == effects_.end())
            return;
        // Mix_GetChunk can still return the last chunk of a channel that has finished, hence the
        // Mix_Playing test first.
        for (int ch = 0; ch < int(channelHandle_.size()); ++ch) // no freeing while it plays
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second)
                Mix_HaltChannel(ch);
        Mix_FreeChunk(it->second);
        effects_.erase(it);
    }

    void setEffectsVolume(float v) override {
        effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
        if (open_)
            Mix_Volume(-1, mixVolume(effectsVolume_));
    }

    float getEffectsVolume() const override { return effectsVolume_; }

    void pauseAll() override {
        if (!open_)
            return;
        Mix_Pause(-1);
        Mix_PauseMusic();
    }

    void resumeAll() override {
        if (!open_)
            return;
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }

    DecodeJob decodeLater(const std::string& file, bool music) override {
        if (!open_)
            return {};
        const std::string full = resolve(file);
        const bool loaded = music ? musics_.contains(full) : effects_.contains(full);
        if (full.empty() || loaded)
            return {}; // adoptDecoded reports a missing file as preloading does
        return [full, music]() -> DecodedSoundPtr {
            auto sound = std::make_unique<MixerSound>();
            if (!fitsItsKind(full, music, nullptr))
                return sound; // adoptDecoded tries once more, which says why
            if (music)
                sound->music = Mix_LoadMUS(full.c_str());
            else
                sound->chunk = Mix_LoadWAV(full.c_str());
            return sound;
        };
    }

    void adoptDecoded(const std::string& file, bool music, DecodedSoundPtr decoded) override {
        // Null when no sound was given or it came from another backend; the file is then loaded
        // below.
        auto* sound = dynamic_cast<MixerSound*>(decoded.get());
        const std::string full = resolve(file);
        if (open_ && sound && !full.empty()) {
            // Taking the pointer out leaves null behind, so MixerSound's destructor does not free
            // what the map now owns. If the file was loaded while the job ran, the map keeps its
            // own copy and the destructor frees this one.
            if (music && sound->music && !musics_.contains(full))
                musics_.emplace(full, std::exchange(sound->music, nullptr));
            if (!music && sound->chunk && !effects_.contains(full))
                effects_.emplace(full, std::exchange(sound->chunk, nullptr));
        }
        // Whatever did not decode is tried here once more, which logs why it fails.
        Audio::adoptDecoded(file, music, nullptr);
    }

private:
    int play(const std::string& file, bool loop, bool voice) {
        Mix_Chunk* chunk = effect(file);
        if (!chunk)
            return 0;
        int channel = freeChannel();
        if (channel < 0 && channelHandle_.size() < size_t(kMaxChannels)) {
            // Every channel is busy: make room rather than drop the sound.
            channelHandle_.resize(channelHandle_.size() + kChannels, 0);
            Mix_AllocateChannels(int(channelHandle_.size()));
            channel = freeChannel();
        }
        if (channel < 0)
            return 0; // even the most channels are busy: this sound is skipped
        if (shaped_) {
            // The level is in place before the first buffer is mixed: the channel's shaping is
            // registered before it plays, and SDL_mixer drops it when the channel is done.
            ChannelLevel& c = levels_[size_t(channel)];
            c.voice.store(voice);
            c.ramp = {};
            if (loop) {
                c.ramp.value = 0;
                c.ramp.moveTo(1, mix::loopRiseSeconds, kRate);
            }
            c.seen = c.order.load();
            Mix_UnregisterAllEffects(channel);
            Mix_RegisterEffect(channel, &MixerAudio::shapeChannel, nullptr, this);
        }
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
            return 0;
        Mix_Volume(channel, mixVolume(effectsVolume_));
        channelHandle_[size_t(channel)] = ++lastHandle_;
        return lastHandle_;
    }

    int freeChannel() const {
        for (size_t ch = 0; ch < channelHandle_.size(); ++ch)
            if (!Mix_Playing(int(ch)))
                return int(ch);
        return -1;
    }

    void setLevel(size_t channel, float level, float seconds) {
        if (!shaped_ || channel >= levels_.size())
            return;
        ChannelLevel& c = levels_[channel];
        c.level.store(std::clamp(level, 0.0f, 1.0f));
        c.seconds.store(std::max(seconds, 0.0f));
        c.order.fetch_add(1);
    }

    // The ducking level for each frame of the buffer being mixed, worked out once per buffer.
    const std::vector<float>& duckFrames(int frames) {
        if (duckBuffer_ != mixedFrames_.load() || int(duck_.size()) != frames) {
            duckBuffer_ = mixedFrames_.load();
            const long hang = long(mix::voiceHangSeconds * kRate) + frames;
            const bool speaking = duckBuffer_ - voiceHeardAt_.load() <= hang;
            duck_.resize(size_t(frames));
            for (float& d : duck_)
                d = duckState_.next(speaking, kRate);
        }
        return duck_;
    }

    // Audio thread: one channel's samples times its group's gain, its ramped level and, for
    // everything but a voice, the ducking.
    static void shapeChannel(int channel, void* stream, int len, void* self) {
        auto& audio = *static_cast<MixerAudio*>(self);
        if (channel < 0 || size_t(channel) >= audio.levels_.size())
            return;
        ChannelLevel& c = audio.levels_[size_t(channel)];
        if (const unsigned order = c.order.load(); order != c.seen) {
            c.seen = order;
            c.ramp.moveTo(c.level.load(), c.seconds.load(), kRate);
        }
        auto* samples = static_cast<Sint16*>(stream);
        const int frames = len / int(2 * sizeof(Sint16));
        const bool voice = c.voice.load();
        if (voice)
            audio.voiceHeardAt_.store(audio.mixedFrames_.load());
        const std::vector<float>* duck = voice ? nullptr : &audio.duckFrames(frames);
        const float group = voice ? mix::voiceGain : mix::effectGain;
        for (int i = 0; i < frames; ++i) {
            const float g = group * c.ramp.next() * (duck ? (*duck)[size_t(i)] : 1.0f);
            for (int k = 0; k < 2; ++k) {
                Sint16& s = samples[2 * i + k];
                s = Sint16(std::lround(float(s) * g));
            }
        }
    }

    // Audio thread: the whole mix bent under full scale; the music follows the ducking.
    static void postMix(void* self, Uint8* stream, int len) {
        auto& audio = *static_cast<MixerAudio*>(self);
        auto* samples = reinterpret_cast<Sint16*>(stream);
        const int frames = len / int(2 * sizeof(Sint16));
        if (frames <= 0)
            return;
        const std::vector<float>& duck = audio.duckFrames(frames);
        for (int i = 0; i < 2 * frames; ++i)
            samples[i] = Sint16(std::lround(mix::softClip(float(samples[i]) / 32768.0f) * 32767));
        const float music = audio.musicVolume_.load() * mix::musicGain * duck.back();
        if (const int v = mixVolume(music); v != audio.musicMixVolume_) {
            audio.musicMixVolume_ = v;
            Mix_VolumeMusic(v);
        }
        audio.mixedFrames_.fetch_add(frames);
    }

    void reportOnce(const std::string& line) {
        // Keyed by the whole line, so a missing effect asked for every frame is logged once, while
        // a different error for the same file is logged too.
        if (reported_.insert(line).second)
            logLine(line);
    }

    std::string resolve(const std::string& file) const {
        return Director::getInstance().getFileUtils().fullPathForFilename(file);
    }

    Mix_Chunk* effect(const std::string& file) {
        if (!open_)
            return nullptr;
        const std::string full = resolve(file);
        if (full.empty()) {
            reportOnce("audio: missing sound file " + file);
            return nullptr;
        }
        if (auto it = effects_.find(full); it != effects_.end())
            return it->second;
        if (std::string why; !fitsItsKind(full, false, &why)) {
            reportOnce("audio: cannot read sound file " + full + ": " + why);
            return nullptr;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
        if (!chunk) {
            reportOnce("audio: cannot decode sound file " + full + ": " + Mix_GetError());
            return nullptr;
        }
        effects_.emplace(full, chunk);
        return chunk;
    }

    Mix_Music* music(const std::string& file) {
        if (!open_)
            return nullptr;
        const std::string full = resolve(file);
        if (full.empty()) {
            reportOnce("audio: missing music file " + file);
            return nullptr;
        }
        if (auto it = musics_.find(full); it != musics_.end())
            return it->second;
        if (std::string why; !fitsItsKind(full, true, &why)) {
            reportOnce("audio: cannot read music file " + full + ": " + why);
            return nullptr;
        }
        Mix_Music* mus = Mix_LoadMUS(full.c_str());
        if (!mus) {
            reportOnce("audio: cannot decode music file " + full + ": " + Mix_GetError());
            return nullptr;
        }
        musics_.emplace(full, mus);
        return mus;
    }

    bool open_ = false, shaped_ = false;
    std::atomic<float> musicVolume_{1};
    float effectsVolume_ = 1;
    // Audio thread only, but for the counters the game thread reads to mark a voice's start.
    std::array<ChannelLevel, kMaxChannels> levels_;
    std::atomic<long> mixedFrames_{0}, voiceHeardAt_{-1000000};
    long duckBuffer_ = -1;
    std::vector<float> duck_;
    mix::Duck duckState_;
    int musicMixVolume_ = -1;
    int lastHandle_ = 0;
    std::vector<int> channelHandle_; // handle of what each channel plays, 0 when idle
    std::map<std::string, Mix_Chunk*> effects_;
    std::map<std::string, Mix_Music*> musics_;
    std::set<std::string> reported_;
};

} // namespace

std::unique_ptr<Audio> createMixerAudio() {
    return std::make_unique<MixerAudio>();
}

} // namespace eng
