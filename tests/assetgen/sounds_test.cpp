// Every sound decodes as MP3 and is heard; voices and music have sensible lengths, and a
// voice line starts speaking as soon as it is played.
#include "asset_tree.hpp"
#include "manifest.hpp"
#include "mp3_decoder.hpp"
#include "voice_lines.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace assetgen::test {
namespace {

// Walks the whole asset tree, decodes each MP3 and checks its rate, length and loudest sample. An
// undecodable file makes decodeMp3 throw, which ends the test there.
TEST(Sounds, EveryMp3DecodesAndIsHeard) {
    int sounds = 0;
    for (const std::string& f : listFiles(treeRoot())) {
        if (!f.ends_with(".mp3")) {
            continue;
        }
        ++sounds;
        const Pcm d = decodeMp3(assetPath(f));
        float peak = 0;
        for (float s : d.samples) {
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_EQ(d.rate, 44100) << f;
        EXPECT_GT(d.seconds(), 0.05) << f;
        EXPECT_GT(peak, 0.03f) << f;
        if (f.find(" - ") != std::string::npos && !f.starts_with("sfx/tool/")) {
            EXPECT_GT(d.seconds(), 0.4) << f;
        }
    }
    // Without this count, a tree with no sounds would pass, since the loop would check nothing.
    EXPECT_GT(sounds, 60);
}

TEST(Sounds, EveryVoiceLineSpeaksWithinThirtyMillisecondsOfItsStart) {
    double longest = 0;
    for (const VoiceLine& line : voiceLines()) {
        const Pcm d = decodeMp3(assetPath(line.name));
        float peak = 0;
        for (float s : d.samples) {
            peak = std::max(peak, std::abs(s));
        }
        // The first sound: a sample 40 dB under the line's peak.
        const auto first = std::find_if(d.samples.begin(), d.samples.end(),
                                        [&](float s) { return std::abs(s) > peak * 0.01f; });
        const double lead = double(first - d.samples.begin()) / d.rate;
        EXPECT_LE(lead, 0.03) << line.name;
        longest = std::max(longest, lead);
    }
    std::printf("the longest quiet before a voice line's first sound: %.0f ms\n", longest * 1000);
}

} // namespace
} // namespace assetgen::test
