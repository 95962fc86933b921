// Recorded touches: the text format, bad lines, and a replay that brings the game to the very
// state the recorded run reached.
#include "engine/director.h"
#include "game/autoplay/player.h"
#include "game/autoplay/touch_record.h"
#include "game/spa/spa_scene.h"
#include "game/ui/check_list.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using autoplay::RecordedTouch;

std::vector<RecordedTouch> parse(const std::string& text) {
    std::istringstream in(text);
    return autoplay::parseTouches(in, "touches.txt");
}

TEST(TouchRecord, ALineReadsBackAsTheTouchItWrote) {
    const RecordedTouch touch{12.516667, eng::TouchPhase::Moved, {431.5f, 220.25f}};
    const std::string line = autoplay::formatTouch(touch);
    EXPECT_EQ(line, "12.516667 moved 431.500 220.250");
    const auto back = parse(line + "\n");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_DOUBLE_EQ(back[0].time, touch.time);
    EXPECT_EQ(back[0].phase, eng::TouchPhase::Moved);
    EXPECT_FLOAT_EQ(back[0].at.x, 431.5f);
    EXPECT_FLOAT_EQ(back[0].at.y, 220.25f);
}

TEST(TouchRecord, BadLinesAreLoggedAndSkipped) {
    bwtest::GameHarness game{{.startUp = false}};
    const auto touches = parse("# a comment\n"
                               "1.0 began 10 20\n"
                               "1.5 wiggled 10 20\n"  // no such phase
                               "x moved 10 20\n"      // no time
                               "2.0 moved 10\n"       // no y
                               "2.0 moved 10 nan\n"   // not a number
                               "2.0 moved 1e9 20\n"   // nowhere on any screen
                               "2.0 moved 10 20 30\n" // one field too many
                               "0.5 moved 10 20\n"    // goes back in time
                               "-1 moved 10 20\n"     // before the run began
                               "2.0 4 10 20\n"        // no such phase number
                               "1e77 moved 10 20\n"   // longer than any visit
                               "\n"
                               "2.5 ended 11 21\n"
                               "2.6 3 11 21\n");
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].phase, eng::TouchPhase::Began);
    EXPECT_EQ(touches[1].phase, eng::TouchPhase::Ended);
    EXPECT_EQ(touches[2].phase, eng::TouchPhase::Cancelled);
    EXPECT_EQ(game.logCount("touches.txt line"), 10u);
    EXPECT_EQ(game.logCount("touches.txt line 9 goes back in time"), 1u);
    EXPECT_EQ(game.logCount("touches.txt line 12: the time 1e77 is beyond a day of play"), 1u);
    // Such a time is written out whole, never cut at a fixed width.
    const std::string far = autoplay::formatTouch({1e77, eng::TouchPhase::Moved, {10, 20}});
    EXPECT_TRUE(far.ends_with(".000000 moved 10.000 20.000")) << far;
    EXPECT_GT(far.size(), 78u);
}

TEST(TouchRecord, AFileOfGarbageNamesAFewLinesAndCountsTheRest) {
    bwtest::GameHarness game{{.startUp = false}};
    std::string garbage;
    for (int i = 0; i < 5000; ++i)
        garbage += "not a touch\n";
    EXPECT_TRUE(parse(garbage + "1.0 began 10 20\n").size() == 1);
    EXPECT_EQ(game.logCount("touches.txt line"), 20u);
    EXPECT_EQ(game.logCount("touches.txt: 4980 more lines skipped"), 1u);
}

TEST(TouchRecord, OnlyARegularFileOfARecordingsSizeIsReplayed) {
    bwtest::GameHarness game{{.startUp = false}};
    const std::string fifo = game.dataDir() + "/touches.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string huge = game.dataDir() + "/huge.txt";
    std::ofstream(huge) << "1.0 began 10 20\n";
    std::filesystem::resize_file(huge, std::uintmax_t(1) << 30); // sparse: no disk taken
    for (const std::string& path : {std::string("/dev/zero"), fifo, huge}) {
        autoplay::TouchReplay::fromFile(path); // returns at once, having read nothing
        EXPECT_EQ(game.logCount("replay: cannot read " + path), 1u) << path;
    }
}

// An advert pauses the game while its card takes the touches: a touch is timed by every frame
// that passed, paused ones too, and so replays on its own frame, not when the pause began or
// ended.
TEST(TouchRecord, ATouchWhileTheGameIsPausedReplaysOnItsOwnFrame) {
    constexpr float frame = 1.0f / 60;
    const auto pausedFromOneToThreeSeconds = [](bwtest::GameHarness& game,
                                                const std::function<void()>& eachFrame) {
        auto& director = eng::Director::getInstance();
        for (int f = 1; f <= 5 * 60; ++f) {
            game.step(frame, frame);
            if (f == 60)
                director.pause();
            if (f == 3 * 60)
                director.resume();
            eachFrame();
        }
    };
    std::vector<autoplay::RecordedTouch> recorded;
    {
        bwtest::GameHarness game;
        eng::Director::getInstance().touchObserver = [&](eng::TouchPhase p, eng::Vec2 at,
                                                         double t) {
            recorded.push_back({t, p, at});
        };
        int frames = 0;
        pausedFromOneToThreeSeconds(game, [&] {
            if (++frames == 2 * 60)
                game.tap({100, 100});
        });
    }
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_NEAR(recorded[0].time, 2.0, 1e-4);
    bwtest::GameHarness game;
    std::vector<double> deliveredAt;
    eng::Director::getInstance().touchObserver = [&](eng::TouchPhase, eng::Vec2, double t) {
        deliveredAt.push_back(t);
    };
    autoplay::TouchReplay replay(recorded);
    pausedFromOneToThreeSeconds(game, [&] { replay.tick(); });
    ASSERT_EQ(deliveredAt.size(), 2u);
    EXPECT_NEAR(deliveredAt[0], 2.0, 1e-4);
}

TEST(TouchRecord, AMissingFileIsOneLogLineAndAnEmptyReplay) {
    bwtest::GameHarness game;
    auto replay = autoplay::TouchReplay::fromFile(game.dataDir() + "/no such file.txt");
    EXPECT_EQ(replay.size(), 0u);
    EXPECT_TRUE(replay.finished());
    EXPECT_EQ(game.logCount("replay: cannot read"), 1u);
    replay.tick();
    game.step(1);
}

struct Reached {
    double time = 0;
    eng::Image frame;
    std::vector<bool> done;
};

Reached spaState(bwtest::GameHarness& game) {
    Reached r{eng::Director::getInstance().now(), game.render(), {}};
    if (SpaScene* spa = autoplay::spaRoot())
        for (int i = 1; i <= 12; ++i)
            r.done.push_back(spa->checkList->isDone(i));
    return r;
}

// The scripted child plays into the spa with the recorder on; a fresh game with the same seed
// fed the recording alone ends up drawing the same picture with the same tasks done.
TEST(TouchRecord, AReplayReachesTheRecordedState) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("bw-touches-" + std::to_string(::getpid())))
            .string();
    constexpr float frame = 1.0f / 30;
    Reached recorded;
    {
        bwtest::GameHarness game{{.seed = 5}};
        autoplay::TouchRecorder recorder(file);
        ASSERT_TRUE(recorder.recording());
        autoplay::Player player({.spaCar = 3, .spaSetting = 2});
        bool halfClean = false;
        player.onMoment = [&](const std::string& m) { halfClean = halfClean || m == "half clean"; };
        while (!halfClean && !player.finished()) {
            game.step(frame, frame);
            player.tick();
        }
        ASSERT_TRUE(halfClean) << player.failure();
        recorded = spaState(game);
    }
    Reached replayed;
    {
        bwtest::GameHarness game{{.seed = 5}};
        auto replay = autoplay::TouchReplay::fromFile(file);
        EXPECT_GT(replay.size(), 100u);
        while (eng::Director::getInstance().now() < recorded.time - frame / 2) {
            game.step(frame, frame);
            replay.tick();
        }
        EXPECT_TRUE(replay.finished());
        replayed = spaState(game);
    }
    std::filesystem::remove(file);
    EXPECT_NEAR(replayed.time, recorded.time, 1e-6);
    ASSERT_EQ(recorded.done.size(), 12u);
    EXPECT_EQ(replayed.done, recorded.done);
    EXPECT_EQ(std::count(recorded.done.begin(), recorded.done.end(), true), 6);
    EXPECT_TRUE(replayed.frame.rgba == recorded.frame.rgba) << "the replay drew another picture";
}

} // namespace
