// The loudness meter reads what the standard's reference signals read, and every generated
// sound sits at its kind's level: voices above effects, music under both, no peak too high.
#include "asset_tree.hpp"
#include "loudness.hpp"
#include "manifest.hpp"
#include "mp3_decoder.hpp"
#include "voice_lines.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <set>

namespace assetgen::test {
namespace {

Pcm tone(double seconds, double hz, double amplitude, double phase = 0, double silence = 0) {
    Pcm p;
    const auto quiet = static_cast<std::size_t>(silence * p.rate);
    p.samples.assign(quiet, 0.0f);
    for (int i = 0; i < static_cast<int>(seconds * p.rate); ++i) {
        p.samples.push_back(static_cast<float>(
            amplitude * std::sin(2 * std::numbers::pi * hz * i / p.rate + phase)));
    }
    return p;
}

TEST(LoudnessMeter, ReadsTheReferenceSignals) {
    const struct {
        const char* what;
        Pcm pcm;
        double lufs;
    } cases[] = {
        // A 997 Hz sine at full scale reads -3.01 LUFS on one channel.
        {"sine at -20 dBFS", tone(5, 997, 0.1), -23.01},
        {"silence before it is gated away", tone(20, 997, 0.1, 0, 2), -23.01},
        {"a click shorter than a block", tone(0.08, 997, 0.1), -23.01},
        {"silence", tone(0, 997, 0, 0, 2), -70},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(integratedLoudness(c.pcm), c.lufs, 0.15) << c.what;
    }
    // The K-weighting lifts the treble by up to 4 dB and cuts the deep bass.
    EXPECT_NEAR(integratedLoudness(tone(5, 8000, 0.1)), -23.01 + 3.5, 0.5) << "treble";
    EXPECT_LT(integratedLoudness(tone(5, 30, 0.1)), -27) << "deep bass";
}

TEST(LoudnessMeter, FindsThePeakBetweenSamples) {
    // A quarter of the sample rate at 45 degrees: every sample is at 0.707, the wave at 1.
    const Pcm between = tone(1, 11025, 0.5, std::numbers::pi / 4);
    EXPECT_NEAR(truePeakDb(between), 20 * std::log10(0.5), 0.3);
}

TEST(LoudnessNormalise, ReachesTheTargetWithoutRaisingAPeakOverTheCeiling) {
    // A soft hum with sharp knocks: plain gain would clip the knocks.
    Pcm knocks = tone(3, 220, 0.02);
    for (std::size_t i = 0; i < knocks.samples.size(); i += knocks.samples.size() / 6) {
        for (std::size_t j = i; j < std::min(knocks.samples.size(), i + 40); ++j) {
            knocks.samples[j] += (j % 2 ? 0.6f : -0.6f);
        }
    }
    const Pcm sines[] = {tone(2, 440, 0.01), knocks, tone(0.1, 1200, 0.3)};
    for (const Pcm& original : sines) {
        Pcm p = original;
        normalise(p, voiceLoudness, -2.0);
        EXPECT_NEAR(integratedLoudness(p), voiceLoudness.lufs, 0.2);
        EXPECT_LE(truePeakDb(p), -1.9);
        EXPECT_EQ(p.samples.size(), original.samples.size());
    }
    Pcm silent = tone(0, 0, 0, 0, 1);
    EXPECT_THROW(normalise(silent, voiceLoudness, -2.0), std::runtime_error);
}

LoudnessTarget targetOf(const std::string& name, const std::set<std::string>& voices) {
    if (voices.contains(name)) {
        return voiceLoudness;
    }
    return name.starts_with("sfx/bgs/") ? musicLoudness : effectLoudness;
}

TEST(GeneratedSounds, EachKindSitsAtItsLoudnessWithPeaksUnderTheCeiling) {
    std::set<std::string> voices;
    for (const VoiceLine& line : voiceLines()) {
        voices.insert(line.name);
    }
    int measured = 0;
    for (const std::string& f : listFiles(treeRoot())) {
        if (!f.ends_with(".mp3")) {
            continue;
        }
        const Pcm pcm = decodeMp3(assetPath(f));
        EXPECT_NEAR(integratedLoudness(pcm), targetOf(f, voices).lufs, loudnessTolerance) << f;
        EXPECT_LE(truePeakDb(pcm), peakCeilingDbtp) << f;
        ++measured;
    }
    EXPECT_GT(measured, 60);
}

TEST(GeneratedSounds, EveryVoiceFileHasItsLineAndEveryLineItsFile) {
    std::set<std::string> lines;
    for (const VoiceLine& line : voiceLines()) {
        EXPECT_TRUE(lines.insert(line.name).second) << "two lines for " << line.name;
        EXPECT_FALSE(line.words.empty()) << line.name;
        EXPECT_TRUE(std::filesystem::exists(assetPath(line.name))) << line.name;
    }
    for (const std::string& f : listFiles(treeRoot())) {
        const bool spoken = f.starts_with("sfx/characters/") || f.starts_with("sfx/spa/") ||
                            f.starts_with("sfx/dressup/");
        if (spoken && f.ends_with(".mp3")) {
            EXPECT_TRUE(lines.contains(f)) << f << " has no line in the table";
        }
    }
}

} // namespace
} // namespace assetgen::test
