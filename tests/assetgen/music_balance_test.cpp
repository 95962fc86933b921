// The music is heard through a tablet's small speaker too: a 400 Hz high-pass (what such a
// speaker leaves of the bass) takes little of its loudness. And each piece moves in its own
// way: the rhythms of their bars differ.
#include "asset_tree.hpp"
#include "filters.hpp"
#include "loudness.hpp"
#include "manifest.hpp"
#include "mp3_decoder.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace assetgen::test {
namespace {

Pcm highPassed(Pcm pcm, double hz) {
    Biquad section = Biquad::highPass(hz, 0.7071, pcm.rate);
    for (float& s : pcm.samples) {
        s = static_cast<float>(section(s));
    }
    return pcm;
}

std::vector<std::string> pieces() {
    std::vector<std::string> names;
    for (const std::string& f : listFiles(treeRoot())) {
        if (f.starts_with("sfx/bgs/") && f.ends_with(".mp3")) {
            names.push_back(f);
        }
    }
    return names;
}

TEST(Music, ASmallSpeakerTakesAtMostFiveLuOfIt) {
    for (const std::string& f : pieces()) {
        const Pcm pcm = decodeMp3(assetPath(f));
        const double loss = integratedLoudness(pcm) - integratedLoudness(highPassed(pcm, 400));
        std::printf("%s loses %.1f LU through a 400 Hz high-pass\n", f.c_str(), loss);
        EXPECT_LE(loss, 5.0) << f;
    }
}

// How strongly each moment of a bar starts a sound, averaged over the piece's bars: the rise of
// the level in 48 steps a bar. The bar's length is found as the lag, between one and four
// seconds, at which the onsets repeat best.
std::vector<double> barPattern(const Pcm& pcm) {
    const auto frame = static_cast<std::size_t>(pcm.rate / 200); // 5 ms
    std::vector<double> level;
    for (std::size_t i = 0; i + frame <= pcm.samples.size(); i += frame) {
        double sum = 0;
        for (std::size_t k = i; k < i + frame; ++k) {
            sum += double(pcm.samples[k]) * pcm.samples[k];
        }
        level.push_back(std::log10(sum / double(frame) + 1e-9));
    }
    std::vector<double> onset(level.size(), 0);
    for (std::size_t i = 1; i < level.size(); ++i) {
        onset[i] = std::max(0.0, level[i] - level[i - 1]);
    }
    std::size_t bar = 0;
    double best = -1;
    for (std::size_t lag = 200; lag <= 800 && lag < onset.size() / 2; ++lag) {
        double c = 0;
        for (std::size_t i = 0; i + lag < onset.size(); ++i) {
            c += onset[i] * onset[i + lag];
        }
        c /= double(onset.size() - lag);
        if (c > best * 1.02) { // the shortest lag that repeats as well
            best = c;
            bar = lag;
        }
    }
    std::vector<double> pattern(48, 0);
    for (std::size_t i = 0; i < onset.size(); ++i) {
        pattern[(i % bar) * 48 / bar] += onset[i];
    }
    return pattern;
}

double correlation(const std::vector<double>& a, const std::vector<double>& b) {
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ma += a[i] / double(a.size());
        mb += b[i] / double(b.size());
    }
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return ab / std::sqrt(aa * bb + 1e-12);
}

TEST(Music, EachPieceHasItsOwnGroove) {
    std::map<std::string, std::vector<double>> patterns;
    for (const std::string& f : pieces()) {
        patterns[f] = barPattern(decodeMp3(assetPath(f)));
    }
    for (auto a = patterns.begin(); a != patterns.end(); ++a) {
        for (auto b = std::next(a); b != patterns.end(); ++b) {
            const double r = correlation(a->second, b->second);
            std::printf("%s / %s: bar rhythms correlate %.2f\n", a->first.c_str(), b->first.c_str(),
                        r);
            EXPECT_LT(r, 0.8) << a->first << " and " << b->first;
        }
    }
}

} // namespace
} // namespace assetgen::test
