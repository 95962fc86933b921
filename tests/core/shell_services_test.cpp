/*
 * Exercises the services around the game: values chosen by car and scene, the sound switch,
 * resource loading and the error trap. The car and scene numbers are globals, set directly and
 * then reset. The other tests run on a harness without the normal start-up and read results from
 * its audio and log records.
 */
#include "game/core/error_trap.h"
#include "game/core/play_state.h"
#include "game/core/resources.h"
#include "game/core/sound.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayState, CarAndSceneSelectors) {
    struct Case {
        int car, scene;
        const char *byCar, *byScene, *byCharacter;
    };
    // Numbers outside 1 to 4, here 0 and 5, get the first value. The two-way choice gives "a" to
    // cars 2 and 3 and "b" to the rest.
    const Case cases[] = {
        {0, 0, "c1", "s1", "b"}, {1, 1, "c1", "s1", "b"}, {2, 2, "c2", "s2", "a"},
        {3, 3, "c3", "s3", "a"}, {4, 4, "c4", "s4", "b"}, {5, 5, "c1", "s1", "b"},
    };
    for (const auto& c : cases) {
        G::characterId = c.car;
        G::sceneId = c.scene;
        EXPECT_STREQ(G::CharacterValue("c1", "c2", "c3", "c4"), c.byCar) << c.car;
        EXPECT_STREQ(G::SceneValue("s1", "s2", "s3", "s4"), c.byScene) << c.scene;
        EXPECT_STREQ(G::ValueByCharacter("a", "b"), c.byCharacter) << c.car;
    }
    G::resetAllInstance();
    EXPECT_EQ(G::characterId, 1);
    EXPECT_EQ(G::sceneId, 1);
}

TEST(SoundSwitch, GivesTheDefaultVolumesBackWhateverTheyWere) {
    bwtest::GameHarness game({.startUp = false});
    // This volume is deliberately not the default: unmuting must bring back 0.6, not the 0.2 set
    // before muting.
    game.audio().setMusicVolume(0.2f);
    G::soundMute(true);
    EXPECT_EQ(game.audio().getMusicVolume(), 0);
    EXPECT_EQ(game.audio().getEffectsVolume(), 0);
    EXPECT_TRUE(G::isSoundMute);
    G::soundMute(false);
    EXPECT_FLOAT_EQ(game.audio().getMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(game.audio().getEffectsVolume(), 1);
    EXPECT_FALSE(G::isSoundMute);
}

TEST(LoadResources, CountsAcceptedPicturesAndEverySound) {
    bwtest::GameHarness game({.startUp = false});
    G::loadResources(std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(game.logCount("loaded 0 images, 0 sounds and 0 musics in 0."), 1u);
    // The picture cannot be found and is left out of the count, while sounds and music are counted
    // as listed: two and one, which makes the three audio events.
    G::loadResources(std::vector<std::string>{"no/such/picture.png"},
                     std::vector<std::string>{"a.mp3", "b.mp3"}, std::vector<std::string>{"m.mp3"});
    EXPECT_EQ(game.logCount("loaded 0 images, 2 sounds and 1 musics in "), 1u);
    EXPECT_EQ(game.audio().events.size(), 3u);
}

// Kept out of line so that the throw happens in a call frame of its own.
[[noreturn]] __attribute__((noinline)) void failDeepInside() {
    throw G::GameError("the wheel fell off");
}

TEST(ErrorTrap, LogsTheErrorAndWhereItHappened) {
    bwtest::GameHarness game({.startUp = false});
    const bool ok = G::runUnderErrorTrap([] { failDeepInside(); });
    EXPECT_FALSE(ok);
    const auto& lines = game.logLines();
    const std::string dashes(40, '-');
    const long first = game.logIndex(dashes);
    ASSERT_GE(first, 0);
    EXPECT_EQ(lines[size_t(first) + 1], "ERROR: the wheel fell off\n");
    // The search starts after the first dash line, or it would find that one again. The error text
    // is at first + 1 and the trace starts at first + 2, so the closing dashes must come later
    // still.
    const long last = game.logIndex(dashes, size_t(first) + 1);
    ASSERT_GT(last, first + 2) << "a stack trace sits between the two dash lines";
    EXPECT_EQ(lines[size_t(first) + 2].rfind("#0 ", 0), 0u);
    EXPECT_EQ(G::lastErrorText(), "the wheel fell off");
}

} // namespace
