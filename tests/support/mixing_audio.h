#pragma once
// Recording audio that can also hear: it decodes every sound the game plays from the asset
// folder, knows how long each lasts, and renders the whole run's mix on the virtual clock by
// the same rules as the device's mixer (group gains, ducking under voices, loop rises and
// fades, the soft clip), so a test can listen to a visit afterwards.
#include "engine/audio.h"

#include <map>
#include <string>
#include <vector>

namespace bwtest {

class MixingAudio : public eng::RecordingAudio {
public:
    static constexpr int rate = 44100;

    int playEffect(const std::string& file, bool loop = false) override;
    int playVoice(const std::string& file) override;
    double soundSeconds(const std::string& file) override;

    // One voice line as it was heard: from its start to its end or to the moment it was cut.
    struct Spoken {
        std::string file;
        double start = 0, end = 0;
        bool cut = false;
    };
    std::vector<Spoken> spoken() const;

    struct Mix {
        std::vector<float> out;   // what the speaker gets, mono
        std::vector<float> voice; // the voices alone, as mixed
        std::vector<float> rest;  // everything else, as mixed
        // Samples the summed sounds put at or above full scale before the soft clip.
        long overFullScale = 0;
    };
    Mix render() const;

private:
    const std::vector<float>* pcm(const std::string& file);
    std::map<std::string, std::vector<float>> decoded_;
};

// Samples of a mix at full scale (what a 16-bit output would clip).
long fullScaleSamples(const std::vector<float>& mix);
// Loudness of a stretch, in LUFS-like units (K-weighting left out: mean square in dB).
double levelDb(const std::vector<float>& mix, size_t from, size_t to);

} // namespace bwtest
