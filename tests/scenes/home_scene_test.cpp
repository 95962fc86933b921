// The title screen: the play button, the news blast and the music.
#include "game/core/play_state.h"
#include "game/scenes/scene_characters.h"
#include "game/scenes/scene_home.h"
#include "game/scenes/scene_loading.h"
#include "tests/scenes/flow_helpers.h"

#include <gtest/gtest.h>

namespace {

using bwtest::GameHarness;

// Runs the title screen in the iOS flavour and checks where its play button leads, when the news
// blast comes and how the music carries on between scenes. Each test shows the scenes it needs,
// moves time on with game.step and then reads the running scene or the recorded sounds and
// adverts.
class HomeScene : public ::testing::Test {
protected:
    // Looked up afresh on every call, because showing another scene replaces the nodes. It is null
    // when the running scene has no such button.
    eng::Node* playButton() const { return game.find({-1, scene_home::tagPlayButton}); }
    // The loading screen shows its bar frame.
    bool loadingShown() const { return game.find({-1, scene_loading::tagBarFrame}) != nullptr; }

    GameHarness game{{.flavour = G::Flavour::IOS}};
};

TEST_F(HomeScene, PlayLeadsToTheLoadingScreenOneSecondAfterThePress) {
    bwtest::show(game, scene_home::create());
    ASSERT_NE(playButton(), nullptr);
    const eng::Vec2 at = bwtest::centreOf(*playButton());
    // Only the start of the touch is sent and the finger is never lifted, so the second must be
    // counted from the press and not from the release.
    game.touch(eng::TouchPhase::Began, at);
    game.step(0.95f);
    EXPECT_FALSE(loadingShown());
    game.step(0.1f);
    EXPECT_TRUE(loadingShown()) << "the finger is still down";
    EXPECT_EQ(game.audio().countEffect("sfx/common/menu-item-click.mp3"), 1u);
}

TEST_F(HomeScene, SecondPressWithinASecondChangesNothing) {
    bwtest::show(game, scene_home::create());
    const eng::Vec2 at = bwtest::centreOf(*playButton());
    game.tap(at);
    game.step(0.5f);
    game.tap(at);
    // This is 1.02 s after the first press. Had the second press restarted the wait, loading would
    // come only at 1.5 s.
    game.step(0.52f);
    ASSERT_TRUE(loadingShown()) << "the first press still leads on after 1 s";
    eng::Scene* loading = game.scene();
    // Runs past the moment when the second press would have led on, to show that it does not
    // replace the loading scene with another.
    game.step(1.0f);
    EXPECT_EQ(game.scene(), loading);
    EXPECT_EQ(game.audio().countEffect("sfx/common/menu-item-click.mp3"), 1u);
}

TEST_F(HomeScene, FirstVisitShowsTheNewsBlastAndResetsThePlay) {
    // Values other than 1, so that the reset can be seen.
    G::characterId = 3;
    G::sceneId = 4;
    bwtest::show(game, scene_home::create());
    EXPECT_EQ(G::characterId, 1);
    EXPECT_EQ(G::sceneId, 1);
    EXPECT_EQ(game.audio().music, "sfx/bgs/Home_Select.mp3");
    EXPECT_TRUE(game.audio().musicPlaying);
    // The steps end at 1.4 s and 1.6 s, on either side of the moment when the news blast appears.
    game.step(1.4f);
    EXPECT_EQ(game.adverts().count("showNewsBlast"), 0u);
    game.step(0.2f);
    EXPECT_EQ(game.adverts().count("showNewsBlast"), 1u);
}

TEST_F(HomeScene, ComingBackFromTheCarsShowsNoNewsBlast) {
    // The cars have to be shown first: that is what makes the title screen a return and not a
    // first visit.
    bwtest::show(game, scene_characters::create());
    bwtest::show(game, scene_home::create());
    game.step(3);
    EXPECT_EQ(game.adverts().count("showNewsBlast"), 0u);
    EXPECT_FALSE(G::returnHome);
    EXPECT_EQ(game.audio().music, "sfx/bgs/Home_Select.mp3");
}

TEST_F(HomeScene, TheHomeMusicGoesOnAcrossTheCarSelectionAndBack) {
    bwtest::show(game, scene_home::create());
    game.step(2);
    bwtest::show(game, scene_characters::create());
    game.step(2);
    bwtest::show(game, scene_home::create());
    game.step(1);
    size_t starts = 0;
    for (const auto& e : game.audio().events)
        starts += e.op == "playMusic" || e.op == "stopMusic";
    EXPECT_EQ(starts, 2u) << "started once (after the stop that clears whatever played)";
    EXPECT_TRUE(game.audio().musicPlaying);
}

TEST_F(HomeScene, PlayButtonBouncesAndSquashesAtTheSameTime) {
    bwtest::show(game, scene_home::create());
    eng::Node* play = playButton();
    game.step(0.35f);
    EXPECT_GT(play->getScaleX(), 1.0f) << "idle bounce";
    game.tap(bwtest::centreOf(*play));
    // Read right after the tap: the squash runs beside the idle bounce and does not replace it.
    EXPECT_EQ(play->getNumberOfRunningActions(), 2u);
}

} // namespace
