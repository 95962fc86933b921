// Each scene's music lasts at least half a minute, and it and every effect the game loops while
// a tool is held repeat without a seam: where the end runs into the start there is neither a
// gap nor a click.
#include "asset_tree.hpp"
#include "manifest.hpp"
#include "mp3_decoder.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace assetgen::test {
namespace {

double rmsDb(const std::vector<float>& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        sum += double(s[i]) * s[i];
    }
    return 10 * std::log10(std::max(sum / double(count), 1e-12));
}

// The largest step from one sample to the next within [from, from + count).
float largestStep(const std::vector<float>& s, std::size_t from, std::size_t count) {
    float step = 0;
    for (std::size_t i = from + 1; i < from + count; ++i) {
        step = std::max(step, std::abs(s[i] - s[i - 1]));
    }
    return step;
}

// Checks the seam of a loop; returns nothing, reporting failures under `name`.
void expectSeamless(const std::string& name) {
    const Pcm pcm = decodeMp3(assetPath(name));
    const std::vector<float>& s = pcm.samples;
    const std::size_t window = pcm.rate / 20; // 50 ms each side of the seam
    ASSERT_GT(s.size(), 4 * window) << name;
    const std::size_t end = s.size() - window;
    // No gap: the seam is no quieter than the quietest moment inside the loop (where one note
    // ends before the next), and nowhere does the sound fall silent.
    double quietest = 0;
    for (std::size_t at = window; at + 2 * window < s.size(); at += window) {
        quietest = std::min(quietest, rmsDb(s, at, window));
    }
    EXPECT_GT(quietest, rmsDb(s, 0, s.size()) - 25) << name << " falls silent";
    EXPECT_GT(rmsDb(s, end, window), quietest - 3) << name << " fades out before its end";
    EXPECT_GT(rmsDb(s, 0, window), quietest - 3) << name << " starts from silence";
    // No click: the step across the seam is no larger than the steps on either side.
    const float seam = std::abs(s.front() - s.back());
    EXPECT_LE(seam, 1.5f * std::max(largestStep(s, end, window), largestStep(s, 0, window)))
        << name;
    // Nor a tick: the millisecond across the seam is no sharper (its energy of second
    // differences, where a click shows) than the sharpest millisecond inside the loop.
    const std::size_t n = s.size(), ms = pcm.rate / 1000;
    const auto sharpness = [&](std::size_t from) {
        double sum = 0;
        for (std::size_t i = from; i < from + ms; ++i) {
            const double d = s[(i + 1) % n] - 2.0 * s[i % n] + s[(i + n - 1) % n];
            sum += d * d;
        }
        return sum;
    };
    double sharpest = 0;
    for (std::size_t at = ms; at + 2 * ms < n; at += ms) {
        sharpest = std::max(sharpest, sharpness(at));
    }
    EXPECT_LE(sharpness(n - ms / 2), sharpest) << name << " ticks where it repeats";
}

TEST(Loops, MusicLastsHalfAMinuteAndRunsFromItsEndIntoItsStartWithoutASeam) {
    int pieces = 0;
    for (const std::string& f : listFiles(treeRoot())) {
        if (f.starts_with("sfx/bgs/") && f.ends_with(".mp3")) {
            ++pieces;
            EXPECT_GT(decodeMp3(assetPath(f)).seconds(), 30.0) << f;
            expectSeamless(f);
        }
    }
    EXPECT_EQ(pieces, 3);
}

TEST(Loops, EffectsHeldWithAToolRepeatWithoutASeam) {
    for (const char* name :
         {"sfx/sound effect/bubble.mp3", "sfx/tool/soap.mp3", "sfx/tool/power.mp3",
          "sfx/tool/perfume.mp3", "sfx/tool/tooth.mp3", "sfx/tool/wax.mp3"}) {
        expectSeamless(name);
    }
}

} // namespace
} // namespace assetgen::test
