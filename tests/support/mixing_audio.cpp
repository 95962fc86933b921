/*
 * Turns the calls recorded during a run into sound that a test can measure. Playing an effect or
 * voice, or asking for its length, decodes the file into a cache, while the base class records the
 * events. Afterwards spoken() and render() replay those events without changing anything; they
 * read only the cache, so a file that was not decoded adds no sound. render() first turns events
 * into sources on a sample timeline, then works out the ducking and finally sums and clips.
 */
#include "tests/support/mixing_audio.h"

#include "engine/audio_levels.h"
#include "engine/director.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mpg123.h>

namespace bwtest {

namespace {

// The file decoded gaplessly to mono at the mix's rate; empty when it cannot be read.
std::vector<float> decode(const std::string& path) {
    // A static local runs the library's initialisation once, on the first decode.
    static const int initialised = mpg123_init();
    (void)initialised;
    std::vector<float> samples;
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    if (!h)
        return samples;
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    // Clearing the accepted formats and then allowing a single one means the buffer can be read as
    // mono 16-bit samples at the mix's rate.
    mpg123_format_none(h);
    mpg123_format(h, MixingAudio::rate, MPG123_MONO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(h, path.c_str()) == MPG123_OK) {
        short buffer[4096];
        size_t got = 0;
        int rc = MPG123_OK;
        do {
            // The samples are stored before the result is looked at, because a read that ends the
            // file may still deliver data. A new-format result is not an end, so the loop goes on
            // after it.
            rc = mpg123_read(h, reinterpret_cast<unsigned char*>(buffer), sizeof buffer, &got);
            for (size_t i = 0; i < got / sizeof(short); ++i)
                samples.push_back(float(buffer[i]) / 32768.0f);
        } while (rc == MPG123_OK || rc == MPG123_NEW_FORMAT);
        mpg123_close(h);
    }
    mpg123_delete(h);
    return samples;
}

enum class Group { Voice, Effect, Music };

// A change of a source's level from sample `at` on, reached over `seconds`. A negative level is a
// marker for a loop's rise from silence, not a target.
struct LevelChange {
    long at;
    float level, seconds;
};

// One sound on the mix's timeline. `start` and `stop` are sample positions in the mix, with `stop`
// exclusive and at the largest long until something ends the sound. `pcm` points into the cache
// and is null for a file that is not there.
struct Source {
    const std::vector<float>* pcm = nullptr;
    Group group = Group::Effect;
    bool loop = false;
    long start = 0, stop = std::numeric_limits<long>::max();
    float volume = 1;
    std::vector<LevelChange> levels;
};

// Half a second becomes sample 22050.
long sampleAt(double seconds) {
    return long(std::lround(seconds * MixingAudio::rate));
}

} // namespace

// The result is never null: a file that is not found or cannot be read is cached as an empty
// vector, so it is not tried again. The pointer stays valid as more files are added, because a map
// does not move its elements.
const std::vector<float>* MixingAudio::pcm(const std::string& file) {
    if (auto it = decoded_.find(file); it != decoded_.end())
        return &it->second;
    const std::string path = eng::Director::getInstance().getFileUtils().fullPathForFilename(file);
    return &decoded_.emplace(file, path.empty() ? std::vector<float>{} : decode(path))
                .first->second;
}

// Decoding has to happen here, since render() is const and can only look files up.
int MixingAudio::playEffect(const std::string& file, bool loop) {
    pcm(file);
    return RecordingAudio::playEffect(file, loop);
}

int MixingAudio::playVoice(const std::string& file) {
    pcm(file);
    return RecordingAudio::playVoice(file);
}

// 88200 samples give 2 seconds; an unreadable file gives 0.
double MixingAudio::soundSeconds(const std::string& file) {
    return double(pcm(file)->size()) / rate;
}

std::vector<MixingAudio::Spoken> MixingAudio::spoken() const {
    std::vector<Spoken> lines;
    // Indices are kept rather than pointers because `lines` may reallocate as it grows. If a
    // handle comes again, it stands for the newer line.
    std::map<int, size_t> byHandle;
    for (const Event& e : events) {
        if (e.op == "playVoice") {
            auto it = decoded_.find(e.file);
            const double seconds = it == decoded_.end() ? 0 : double(it->second.size()) / rate;
            byHandle[e.handle] = lines.size();
            lines.push_back({e.file, e.at, e.at + seconds, false});
        }
        const bool stopsOne = e.op == "stopEffect" || e.op == "fadeOutEffect";
        for (auto& [handle, index] : byHandle) {
            Spoken& line = lines[index];
            // Only a stop before the line's end cuts it. A 2-second line started at 1.0 and
            // stopped at 2.5 ends at 2.5 as cut, while a stop at 3.0 changes nothing. A fade-out
            // counts from its beginning, though render() lets the fade sound to its end.
            if ((e.op == "stopAllEffects" || (stopsOne && e.handle == handle)) &&
                e.at < line.end - 1e-6 && e.at >= line.start) {
                line.end = e.at;
                line.cut = true;
            }
        }
    }
    return lines;
}

MixingAudio::Mix MixingAudio::render() const {
    std::vector<Source> sources;
    std::map<int, size_t> byHandle;
    // `music` is the index of the current music source, or -1 when there is none.
    long music = -1, end = 0;
    float musicVolume = 1, effectsVolume = 1;
    const auto source = [&](const std::string& file) {
        auto it = decoded_.find(file);
        return it == decoded_.end() ? nullptr : &it->second;
    };
    for (const Event& e : events) {
        const long at = sampleAt(e.at);
        end = std::max(end, at);
        if (e.op == "playEffect" || e.op == "playVoice") {
            Source s;
            s.pcm = source(e.file);
            s.group = e.op == "playVoice" ? Group::Voice : Group::Effect;
            s.loop = e.loop;
            s.start = at;
            // An effect or voice keeps the effects volume in force when it started.
            s.volume = effectsVolume;
            if (e.loop)
                s.levels.push_back({at, -1, 0}); // a loop rises from silence
            byHandle[e.handle] = sources.size();
            sources.push_back(s);
        } else if (e.op == "stopEffect" || e.op == "fadeOutEffect" || e.op == "fadeEffect") {
            auto it = byHandle.find(e.handle);
            if (it == byHandle.end())
                continue;
            Source& s = sources[it->second];
            if (e.op == "stopEffect")
                s.stop = std::min(s.stop, at);
            else
                s.levels.push_back({at, e.level, e.seconds});
            // The earliest stop wins, so a fade-out cannot lengthen a sound that was already
            // stopped. A fade of 0.5 seconds begun at 2 seconds stops at sample 88200 + 22050 =
            // 110250.
            if (e.op == "fadeOutEffect")
                s.stop = std::min(s.stop, at + sampleAt(e.seconds));
        } else if (e.op == "stopAllEffects") {
            for (Source& s : sources)
                if (s.group != Group::Music)
                    s.stop = std::min(s.stop, at);
        } else if (e.op == "playMusic" || e.op == "stopMusic") {
            // The old music ends on the very sample where the new one starts, so the two do not
            // overlap.
            if (music >= 0)
                sources[size_t(music)].stop = std::min(sources[size_t(music)].stop, at);
            music = -1;
            if (e.op == "playMusic") {
                music = long(sources.size());
                Source s;
                s.pcm = source(e.file);
                s.group = Group::Music;
                s.loop = e.loop;
                s.start = at;
                s.volume = musicVolume;
                sources.push_back(s);
            }
        } else if (e.op == "setMusicVolume") {
            musicVolume = e.level;
            if (music >= 0)
                sources[size_t(music)].volume = musicVolume;
        } else if (e.op == "setEffectsVolume") {
            effectsVolume = e.level;
        }
    }
    // Everything plays out to its end (a music loop to the last call).
    for (const Source& s : sources)
        if (s.pcm && !s.loop && s.group != Group::Music)
            end = std::max(end, std::min(s.stop, s.start + long(s.pcm->size())));
    Mix mix;
    // `end` is itself a valid position, hence one sample more; a run without events still gives a
    // mix of one sample.
    mix.voice.assign(size_t(end) + 1, 0);
    mix.rest.assign(size_t(end) + 1, 0);

    // Effects and music duck while a voice sounds, as the device's mixer ducks them.
    std::vector<char> speaking(size_t(end) + 1, 0);
    for (const Source& s : sources) {
        if (s.group != Group::Voice || !s.pcm)
            continue;
        // The hang keeps the others ducked a little past the voice's last sample, and the loop
        // below clamps it to the mix.
        const long last = std::min({s.stop, s.start + long(s.pcm->size()), end}) +
                          sampleAt(eng::mix::voiceHangSeconds);
        for (long i = s.start; i <= std::min(last, end); ++i)
            speaking[size_t(i)] = 1;
    }
    std::vector<float> duck(size_t(end) + 1);
    eng::mix::Duck ducking;
    // The ducking carries state from sample to sample, so its curve is computed once, in order,
    // and then shared by the effects and music.
    for (size_t i = 0; i < duck.size(); ++i)
        duck[i] = ducking.next(speaking[i] != 0, rate);

    for (const Source& s : sources) {
        // An empty sound must be skipped, as its length is the divisor of the wrap-around below.
        if (!s.pcm || s.pcm->empty())
            continue;
        const long len = long(s.pcm->size());
        const long stop = std::min({s.stop, end + 1, s.loop ? end + 1 : s.start + len});
        const float group = s.group == Group::Voice    ? eng::mix::voiceGain
                            : s.group == Group::Effect ? eng::mix::effectGain
                                                       : eng::mix::musicGain;
        std::vector<float>& into = s.group == Group::Voice ? mix.voice : mix.rest;
        eng::mix::Ramp ramp;
        size_t change = 0;
        for (long i = s.start; i < stop; ++i) {
            // Several changes can fall on one sample, such as a loop's rise and a fade called at
            // the same moment; they apply in the order of the calls, and the last sets the ramp's
            // target.
            while (change < s.levels.size() && s.levels[change].at <= i) {
                const LevelChange& c = s.levels[change++];
                if (c.level < 0) {
                    ramp.value = 0;
                    ramp.moveTo(1, eng::mix::loopRiseSeconds, rate);
                } else {
                    ramp.moveTo(c.level, c.seconds, rate);
                }
            }
            // The remainder wraps a loop: with length 100 and start 50, mix sample 175 reads sound
            // sample 25.
            const float x = (*s.pcm)[size_t((i - s.start) % len)];
            const float d = s.group == Group::Voice ? 1.0f : duck[size_t(i)];
            into[size_t(i)] += x * group * s.volume * ramp.next() * d;
        }
    }
    mix.out.resize(mix.voice.size());
    for (size_t i = 0; i < mix.out.size(); ++i) {
        const float sum = mix.voice[i] + mix.rest[i];
        // The comparison adds 1 or 0, and it looks at the sum before the soft clip, which `out` no
        // longer shows.
        mix.overFullScale += std::fabs(sum) >= 1.0f;
        mix.out[i] = eng::mix::softClip(sum);
    }
    return mix;
}

long fullScaleSamples(const std::vector<float>& mix) {
    return long(std::count_if(mix.begin(), mix.end(),
                              [](float x) { return std::fabs(x) * 32768.0f >= 32767.0f; }));
}

// A steady 0.1 has a mean square of 0.01 and gives -20 dB. The tiny addend keeps the logarithm
// finite, so silence gives -120, the same as an empty stretch or one that starts past the end.
double levelDb(const std::vector<float>& mix, size_t from, size_t to) {
    to = std::min(to, mix.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += double(mix[i]) * mix[i];
    return to > from ? 10 * std::log10(sum / double(to - from) + 1e-12) : -120;
}

} // namespace bwtest
