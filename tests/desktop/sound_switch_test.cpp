// --mute starts silent; the desktop remembers the sound switch for the next run, the phone
// flavours start with sound every time.
#include "engine/director.h"
#include "game/core/app_state.h"
#include "game/menus/menu_layer.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

using bwtest::GameHarness;

TEST(SoundSwitchBetweenRuns, MuteOptionStartsSilent) {
    // The hook changes the run settings for this harness, and the mute must then reach both the
    // global switch and the two volumes.
    GameHarness game({.settings = [](G::RunSettings& s) { s.mute = true; }});
    EXPECT_TRUE(G::isSoundMute);
    EXPECT_EQ(game.audio().musicVolume, 0);
    EXPECT_EQ(game.audio().effectsVolume, 0);
}

TEST(SoundSwitchBetweenRuns, TheDesktopRemembersItBetweenRuns) {
    const std::string data =
        (std::filesystem::temp_directory_path() / ("bw-sound-" + std::to_string(::getpid())))
            .string();
    // Each flavour starts from an emptied folder; otherwise the switch stored by the desktop pass
    // could be read by the iOS one.
    for (const auto flavour : {G::Flavour::Desktop, G::Flavour::IOS}) {
        SCOPED_TRACE(G::flavourName(flavour));
        std::filesystem::remove_all(data);
        const auto sameFolder = [&](G::RunSettings& s) { s.dataDir = data; };
        {
            // The inner block ends the first run before the second starts on the same folder, like
            // quitting and launching again. The assertion makes sure that onSound turns the sound
            // off, not back on.
            GameHarness first({.flavour = flavour, .settings = sameFolder});
            ASSERT_FALSE(G::isSoundMute);
            MenuLayer::create()->onSound();
            EXPECT_TRUE(G::isSoundMute);
        }
        GameHarness second({.flavour = flavour, .settings = sameFolder});
        EXPECT_EQ(G::isSoundMute, flavour == G::Flavour::Desktop);
    }
    std::filesystem::remove_all(data);
}

} // namespace
