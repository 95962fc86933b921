// Sound through SDL_mixer (on the dummy audio driver in tests) and the recording double.
#include "engine/audio.h"
#include "tests/support/render_fixture.h"

#include <algorithm>

namespace {

using namespace eng;

// Plays short silent WAV files through the mixer backend, then checks the recording double without
// any files. Each mixer test writes its file into the fixture's folder, creates the audio, and
// skips if creating it logged that there is no device. The rest is judged by the returned handles,
// where 0 means nothing was started, and by the lines in the log.
class AudioBackends : public bwtest::RenderFixture {
protected:
    // A short 16-bit mono WAV of silence, which SDL_mixer always decodes.
    void writeWav(const std::string& name) {
        const int samples = 800;
        std::string wav = "RIFF";
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                wav.push_back(char((v >> (8 * i)) & 0xff));
        };
        auto u16 = [&](uint16_t v) {
            wav.push_back(char(v & 0xff));
            wav.push_back(char(v >> 8));
        };
        // The RIFF size counts the bytes after itself: 4 for WAVE, 24 for the format chunk, 8 for
        // the data chunk's header, then the samples, so 36 + 1600 = 1636.
        u32(36 + samples * 2);
        wav += "WAVEfmt ";
        u32(16);
        u16(1);
        u16(1);
        u32(8000);
        u32(16000);
        u16(2);
        u16(16);
        wav += "data";
        u32(samples * 2);
        wav.append(size_t(samples) * 2, '\0');
        writeFile(name, wav);
    }
};

TEST_F(AudioBackends, EffectsGetDistinctHandlesAndStop) {
    writeWav("beep.wav");
    auto audio = createMixerAudio();
    if (linesMentioning("no audio device"))
        GTEST_SKIP() << "no audio driver";
    const int a = audio->playEffect("beep.wav", true);
    const int b = audio->playEffect("beep.wav");
    EXPECT_GT(a, 0);
    // Handles rise from sound to sound, so one kept from a stopped sound is not mistaken for a
    // newer one.
    EXPECT_GT(b, a);
    audio->stopEffect(a);
    audio->stopAllEffects();
    // A volume above the range is cut to 1, not refused.
    audio->setEffectsVolume(2);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1);
    audio->unloadEffect("beep.wav");
    EXPECT_GT(audio->playEffect("beep.wav"), b); // loads again after an unload
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(AudioBackends, ManyLoopsAtOnceAllPlay) {
    writeWav("hum.wav");
    auto audio = createMixerAudio();
    if (linesMentioning("no audio device"))
        GTEST_SKIP() << "no audio driver";
    std::vector<int> handles;
    for (int i = 0; i < 40; ++i)
        handles.push_back(audio->playEffect("hum.wav", true));
    // The loops do not end by themselves, so all 40 are held at once; a 0 here would be a loop
    // that was not started.
    EXPECT_EQ(std::count(handles.begin(), handles.end(), 0), 0);
    audio->stopAllEffects();
}

TEST_F(AudioBackends, VoicesKnowTheirLengthAndLoopsFadeOnTheMixer) {
    writeWav("line.wav");
    auto audio = createMixerAudio();
    if (linesMentioning("no audio device"))
        GTEST_SKIP() << "no audio driver";
    EXPECT_NEAR(audio->soundSeconds("line.wav"), 0.1, 0.002) << "800 samples at 8 kHz";
    const int voice = audio->playVoice("line.wav");
    const int loop = audio->playEffect("line.wav", true);
    EXPECT_GT(voice, 0);
    EXPECT_GT(loop, voice);
    audio->fadeEffect(loop, 0, 0.04f);
    // Nothing waits between these calls, so each change reaches the loop before the fade ahead of
    // it has had its time.
    audio->fadeEffect(loop, 1, 0.03f);
    audio->fadeOutEffect(loop, 0.04f);
    audio->fadeEffect(12345, 1, 0.03f); // a handle that never was: nothing happens
    EXPECT_TRUE(log->lines.empty());
    EXPECT_EQ(audio->soundSeconds("missing.wav"), 0);
}

TEST_F(AudioBackends, ASoundFarLargerThanAnyOfOursIsNotDecoded) {
    // 100 MB in place of a sound effect (sparse: no disk taken), where decoding it whole would
    // take gigabytes.
    writeWav("huge.wav");
    // The header still declares 1600 bytes of samples; only the size on disk is large.
    std::filesystem::resize_file(dir / "huge.wav", std::uintmax_t(100) << 20);
    auto audio = createMixerAudio();
    if (linesMentioning("no audio device"))
        GTEST_SKIP() << "no audio driver";
    EXPECT_EQ(audio->playEffect("huge.wav"), 0);
    EXPECT_EQ(linesMentioning("cannot read sound file"), 1u);
}

TEST_F(AudioBackends, RecordingAudioRemembersCallsAndLoops) {
    RecordingAudio audio;
    audio.playMusic("tune.mp3", true);
    const int loop = audio.playEffect("foam.mp3", true);
    const int once = audio.playEffect("foam.mp3");
    EXPECT_NE(loop, once);
    EXPECT_EQ(audio.loopingHandles, std::vector<int>{loop});
    audio.stopEffect(loop);
    EXPECT_TRUE(audio.loopingHandles.empty());
    // This counts calls, not sounds still playing: the stopped loop remains one of the two.
    EXPECT_EQ(audio.countEffect("foam.mp3"), 2u);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic(true);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.music, "");
}

} // namespace
