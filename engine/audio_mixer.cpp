#include "audio.h"

#include "director.h"
#include "file_io.h"
#include "log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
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

constexpr int kChannels = 32, kMaxChannels = 128;

// A chunk or a music stream decoded by a preloading worker; freed unless its backend keeps it.
struct MixerSound final : DecodedSound {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    ~MixerSound() override {
        if (chunk)
            Mix_FreeChunk(chunk);
        if (music)
            Mix_FreeMusic(music);
    }
};

int mixVolume(float v) {
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class MixerAudio final : public Audio {
public:
    MixerAudio() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logf("audio: no audio device (%s), sound is off", SDL_GetError());
            return;
        }
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            logf("audio: no audio device (%s), sound is off", Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        Mix_AllocateChannels(kChannels);
        channelHandle_.assign(kChannels, 0);
        open_ = true;
    }

    ~MixerAudio() override {
        if (!open_)
            return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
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
        Mix_VolumeMusic(mixVolume(musicVolume_));
        if (Mix_PlayMusic(mus, loop ? -1 : 1) != 0)
            reportOnce("audio: cannot play music " + file + ": " + Mix_GetError());
    }

    void stopMusic(bool release) override {
        if (!open_)
            return;
        Mix_HaltMusic();
        if (release) {
            for (auto& [file, mus] : musics_)
                Mix_FreeMusic(mus);
            musics_.clear();
        }
    }

    void preloadMusic(const std::string& file) override { music(file); }

    bool isMusicPlaying() const override { return open_ && Mix_PlayingMusic() != 0; }

    void setMusicVolume(float v) override {
        musicVolume_ = std::clamp(v, 0.0f, 1.0f);
        if (open_)
            Mix_VolumeMusic(mixVolume(musicVolume_));
    }

    float getMusicVolume() const override { return musicVolume_; }

    int playEffect(const std::string& file, bool loop) override {
        Mix_Chunk* chunk = effect(file);
        if (!chunk)
            return 0;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 && channelHandle_.size() < size_t(kMaxChannels)) {
            // Every channel is busy: make room rather than drop the sound.
            channelHandle_.resize(channelHandle_.size() + kChannels, 0);
            Mix_AllocateChannels(int(channelHandle_.size()));
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel < 0 || size_t(channel) >= channelHandle_.size())
            return 0; // even the most channels are busy: this sound is skipped
        Mix_Volume(channel, mixVolume(effectsVolume_));
        channelHandle_[size_t(channel)] = ++lastHandle_;
        return lastHandle_;
    }

    void stopEffect(int handle) override {
        if (!open_ || handle <= 0)
            return;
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
        auto* sound = dynamic_cast<MixerSound*>(decoded.get());
        const std::string full = resolve(file);
        if (open_ && sound && !full.empty()) {
            if (music && sound->music && !musics_.contains(full))
                musics_.emplace(full, std::exchange(sound->music, nullptr));
            if (!music && sound->chunk && !effects_.contains(full))
                effects_.emplace(full, std::exchange(sound->chunk, nullptr));
        }
        // Whatever did not decode is tried here once more, which logs why it fails.
        Audio::adoptDecoded(file, music, nullptr);
    }

private:
    void reportOnce(const std::string& line) {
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

    bool open_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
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
