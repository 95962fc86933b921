// What a child hears in a whole visit, played by the scripted child and rendered by the test
// mixer: every voice line heard to its end, one at a time, none said twice within ten seconds,
// and a mix that never reaches full scale. Random play, mashing and all, keeps the voices in
// turn too.
#include "tests/e2e/visit_run.h"
#include "tests/support/mixing_audio.h"
#include "tests/support/random_child.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

using bwtest::MixingAudio;

struct Heard {
    std::vector<MixingAudio::Spoken> spoken;
    MixingAudio::Mix mix;
};

Heard playVisit(uint32_t seed) {
    MixingAudio* audio = nullptr;
    std::mt19937 random(seed);
    e2etest::VisitRun run({.seed = seed,
                           .audio =
                               [&audio] {
                                   auto a = std::make_unique<MixingAudio>();
                                   audio = a.get();
                                   return a;
                               }},
                          autoplay::Plan::draw(random));
    run.play(400);
    EXPECT_TRUE(run.player.finished()) << run.player.failure();
    return {audio->spoken(), audio->render()};
}

// How far the voices stand above everything else while they speak, line by line (dB of mean
// square, the median over the lines).
double medianVoiceOverRest(const Heard& h) {
    std::vector<double> over;
    for (const auto& line : h.spoken) {
        const auto from = size_t(line.start * MixingAudio::rate);
        const auto to = size_t(line.end * MixingAudio::rate);
        over.push_back(bwtest::levelDb(h.mix.voice, from, to) -
                       bwtest::levelDb(h.mix.rest, from, to));
    }
    if (over.empty())
        return 0;
    std::sort(over.begin(), over.end());
    return over[over.size() / 2];
}

// Every line heard to its end, none over another, none again within ten seconds.
void expectVoicesInTurn(const std::vector<MixingAudio::Spoken>& spoken) {
    for (size_t i = 0; i < spoken.size(); ++i) {
        const auto& line = spoken[i];
        EXPECT_FALSE(line.cut) << line.file << " cut at " << line.end;
        if (i > 0) {
            EXPECT_GE(line.start, spoken[i - 1].end - 1e-6)
                << line.file << " over " << spoken[i - 1].file << " at " << line.start;
        }
        for (size_t j = 0; j < i; ++j) {
            if (spoken[j].file == line.file) {
                EXPECT_GE(line.start - spoken[j].start, 10 - 1e-6)
                    << line.file << " again at " << line.start;
            }
        }
    }
}

class VisitSound : public ::testing::TestWithParam<uint32_t> {};

TEST_P(VisitSound, EveryLineIsHeardWholeAloneAndTheMixNeverClips) {
    const Heard h = playVisit(GetParam());
    ASSERT_GT(h.spoken.size(), 10u) << "a visit is full of voices";
    expectVoicesInTurn(h.spoken);
    EXPECT_EQ(bwtest::fullScaleSamples(h.mix.out), 0);
    const double voiceOver = medianVoiceOverRest(h);
    EXPECT_GT(voiceOver, 6) << "a voice stands clearly above the rest";
    std::printf("visit seed %u: %zu lines, %.0f s, voices %.1f dB over the rest (median), %ld "
                "samples summed past full scale before the soft clip, %ld at full scale after\n",
                GetParam(), h.spoken.size(), double(h.mix.out.size()) / MixingAudio::rate,
                voiceOver, h.mix.overFullScale, bwtest::fullScaleSamples(h.mix.out));
}

INSTANTIATE_TEST_SUITE_P(TwoSeeds, VisitSound, ::testing::Values(1u, 7u));

TEST(VisitSoundRandomPlay, MashingKeepsTheVoicesInTurn) {
    MixingAudio* audio = nullptr;
    bwtest::GameHarness game({.audio = [&audio] {
        auto a = std::make_unique<MixingAudio>();
        audio = a.get();
        return a;
    }});
    bwtest::RandomChild child(game, 25);
    for (int i = 0; i < 300; ++i)
        child.step();
    const auto spoken = audio->spoken();
    std::printf("random play: %zu lines in %.0f s\n", spoken.size(),
                eng::Director::getInstance().now());
    EXPECT_GT(spoken.size(), 3u);
    expectVoicesInTurn(spoken);
    if (HasFailure())
        std::printf("the touches:\n%s", child.touchList().c_str());
}

} // namespace
