// Each scene's music lasts at least half a minute and loops without a seam: where its end runs
// into its start there is neither a gap nor a click.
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

TEST(MusicLoops, LastHalfAMinuteAndRunFromTheirEndIntoTheirStartWithoutASeam) {
    int loops = 0;
    for (const std::string& f : listFiles(treeRoot())) {
        if (!f.starts_with("sfx/bgs/") || !f.ends_with(".mp3")) {
            continue;
        }
        ++loops;
        const Pcm pcm = decodeMp3(assetPath(f));
        const std::vector<float>& s = pcm.samples;
        ASSERT_GT(pcm.seconds(), 30.0) << f;
        const std::size_t window = pcm.rate / 20; // 50 ms each side of the seam
        const std::size_t end = s.size() - window;
        // No gap: the seam is no quieter than the quietest moment inside the loop (where
        // one note ends before the next), and nowhere does the music fall silent.
        double quietest = 0;
        for (std::size_t at = window; at + 2 * window < s.size(); at += window) {
            quietest = std::min(quietest, rmsDb(s, at, window));
        }
        EXPECT_GT(quietest, rmsDb(s, 0, s.size()) - 25) << f << " falls silent";
        EXPECT_GT(rmsDb(s, end, window), quietest - 3) << f << " fades out before its end";
        EXPECT_GT(rmsDb(s, 0, window), quietest - 3) << f << " starts from silence";
        // No click: the step across the seam is no larger than the steps on either side.
        const float seam = std::abs(s.front() - s.back());
        EXPECT_LE(seam, 1.5f * std::max(largestStep(s, end, window), largestStep(s, 0, window)))
            << f;
    }
    EXPECT_EQ(loops, 4);
}

} // namespace
} // namespace assetgen::test
