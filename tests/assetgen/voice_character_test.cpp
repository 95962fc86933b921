// Each car speaks in a voice of its own: its pitch lies where its character puts it against
// the narrator's, the voice moved with its formants kept (the intelligibility check hears the
// words), not sped up.
#include "asset_tree.hpp"
#include "mp3_decoder.hpp"
#include "pitch_shift.hpp"
#include "voice_lines.hpp"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>

namespace assetgen::test {
namespace {

TEST(VoiceCharacter, EachCarsPitchSitsWhereItsCharacterPutsIt) {
    std::map<Speaker, std::pair<double, int>> logSum; // sum of log2 pitch, lines
    for (const VoiceLine& line : voiceLines()) {
        const double hz = meanPitch(decodeMp3(assetPath(line.name)));
        ASSERT_GT(hz, 0) << line.name << " has no voice";
        logSum[line.speaker].first += std::log2(hz);
        ++logSum[line.speaker].second;
    }
    const auto semitonesOver = [&](Speaker s) {
        const auto mean = [&](Speaker k) { return logSum[k].first / logSum[k].second; };
        return 12 * (mean(s) - mean(Speaker::Narrator));
    };
    const struct {
        Speaker car;
        const char* name;
        double least, most; // semitones against the narrator
    } cars[] = {
        {Speaker::Rosie, "Rosie", 2.5, 6},
        {Speaker::Benny, "Benny", -6, -2.5},
        {Speaker::Zippy, "Zippy", 2, 5},
        {Speaker::Pip, "Pip", 4, 8},
    };
    for (const auto& c : cars) {
        const double over = semitonesOver(c.car);
        std::printf("%s speaks %+.1f semitones from the narrator\n", c.name, over);
        EXPECT_GE(over, c.least) << c.name;
        EXPECT_LE(over, c.most) << c.name;
    }
}

} // namespace
} // namespace assetgen::test
