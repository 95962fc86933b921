// The one voice of the game: lines take turns, the more urgent first, and lines that waited too
// long or were heard a moment ago are not said.
#include "game/core/voice_director.h"

#include "engine/audio.h"
#include "tests/support/engine_fixture.h"

#include <vector>

namespace {

using G::Line;

// Puts a recording in place of real audio, so that the tests read what was started, and when, from
// its list of events.
class VoiceDirectorTest : public bwtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto recording = std::make_unique<eng::RecordingAudio>();
        // The plain pointer is taken before the director becomes the owner, and is good only while
        // the director keeps this audio.
        audio = recording.get();
        audio->defaultSeconds = 2;
        director().setAudio(std::move(recording));
        // The voice director is shared by all tests: lines heard or waiting in the last one would
        // change this one.
        G::voiceDirector().reset();
    }
    void afterFrame() override { G::voiceDirector().update(); }

    // The voices started, with the time each started at.
    std::vector<std::pair<std::string, double>> spoken() const {
        std::vector<std::pair<std::string, double>> lines;
        for (const auto& e : audio->events)
            if (e.op == "playVoice")
                lines.push_back({e.file, e.at});
        return lines;
    }
    eng::RecordingAudio* audio = nullptr;
};

// The first praise speaks from 0 to 2 s. Both others are asked at 0.5 s; the instruction takes the
// turn at 2 s and ends at 4 s, when the second praise has waited 3.5 s.
TEST_F(VoiceDirectorTest, ALineWaitsForTheOneSpeakingAndTheMostUrgentGoesFirst) {
    G::playSound("sfx/spa/praise.mp3", Line::Praise);
    advance(0.5);
    G::playSound("sfx/spa/more praise.mp3", Line::Praise);
    G::playSound("sfx/spa/instruction.mp3", Line::Instruction);
    advance(8);
    const auto lines = spoken();
    ASSERT_EQ(lines.size(), 2u) << "the second praise waited too long and is dropped";
    EXPECT_EQ(lines[0].first, "sfx/spa/praise.mp3");
    EXPECT_LT(lines[0].second, 0.05) << "an idle voice starts on the next frame";
    EXPECT_EQ(lines[1].first, "sfx/spa/instruction.mp3");
    EXPECT_GE(lines[1].second, 2.0) << "praise is heard to its end, 2 s";
    EXPECT_EQ(audio->events.size(), 2u) << "nothing is stopped";
}

TEST_F(VoiceDirectorTest, AReactionAskedWithAnInstructionIsSaidJustBeforeIt) {
    audio->defaultSeconds = 1;
    // No frame passes between the two requests, so neither has started when the choice is made,
    // and urgency decides, not the order of asking.
    G::playSound("sfx/spa/pick-up.mp3", Line::Instruction);
    G::playSound("sfx/spa/touch.mp3", Line::Reaction);
    advance(3);
    const auto lines = spoken();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, "sfx/spa/touch.mp3");
    EXPECT_EQ(lines[1].first, "sfx/spa/pick-up.mp3");
    EXPECT_GE(lines[1].second, 1.0) << "after the reaction's end";
}

TEST_F(VoiceDirectorTest, ALineIsNotSaidAgainWithinTenSeconds) {
    // The line is asked for at 0, 3, 6, 9 and 11 s. Those at 3, 6 and 9 fall within ten seconds of
    // the first and are dropped; the one at 11 is said.
    for (double wait : {3.0, 3.0, 3.0, 2.0}) {
        G::playSound("sfx/dressup/hi.mp3");
        advance(wait);
    }
    G::playSound("sfx/dressup/hi.mp3");
    advance(0.1);
    const auto lines = spoken();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_GE(lines[1].second - lines[0].second, 10.0);
}

TEST_F(VoiceDirectorTest, EffectsPlayAtOnceAndOnlyVoiceFoldersAreLines) {
    EXPECT_GT(G::playSound("sfx/common/check_sound.mp3"), 0);
    // No time is advanced before this check, so the effect cannot have waited for a frame as a
    // line does.
    EXPECT_EQ(audio->events.back().op, "playEffect");
    for (const char* voice :
         {"sfx/characters/2 - Rosie.mp3", "sfx/spa/stories/1.mp3", "sfx/dressup/2 - Cool.mp3"})
        EXPECT_TRUE(G::isVoiceLine(voice)) << voice;
    for (const char* effect : {"sfx/sound effect/mud.mp3", "sfx/tool/wax.mp3", ""})
        EXPECT_FALSE(G::isVoiceLine(effect)) << effect;
}

} // namespace
