// The scene selection: the choice, the stored progress key and the hand-over.
#include "engine/director.h"
#include "game/core/play_state.h"
#include "game/scenes/scene_characters.h"
#include "game/scenes/scene_characters2.h"
#include "game/scenes/scene_loading.h"
#include "game/ui/button_layer.h"
#include "tests/scenes/flow_helpers.h"

#include <gtest/gtest.h>

namespace {

using bwtest::GameHarness;

// Opens the scene selection in a game harness, taps its pictures or the back button, and steps the
// clock to see which screen follows. A choice shows at once in G::sceneId, while the progress key
// and the next screen come later, so the tests read state between timed steps. Screens are told
// apart by a node found by tag. G::characterId and G::sceneId are globals outside the fixture, so
// a test that depends on one sets it before opening.
class SceneSelection : public ::testing::Test {
protected:
    void open() { bwtest::show(game, scene_characters2::create()); }
    // Pictures count from 1 and their tags run on from tagFirstPicture, so picture 5 has
    // tagFirstPicture + 4.
    eng::Node* picture(int n) const {
        return game.find(
            {-1, scene_characters2::tagItemLayer, scene_characters2::tagFirstPicture + n - 1});
    }
    // Dereferences the lookup, so the scene selection must be the screen shown.
    eng::Vec2 pictureAt(int n) const { return bwtest::centreOf(*picture(n)); }
    bool stored(const char* key) const {
        return eng::Director::getInstance().getUserDefaults().getBoolForKey(key);
    }
    bool loadingShown() const { return game.find({-1, scene_loading::tagBarFrame}) != nullptr; }
    bool carsShown() const { return game.find({-1, scene_characters::tagCarLayer}) != nullptr; }

    GameHarness game{{.flavour = G::Flavour::IOS}};
};

TEST_F(SceneSelection, ChoiceIsStoredForTheCarAtThreeSecondsThenTheLoadingScreenComes) {
    G::characterId = 3;
    open();
    game.tap(pictureAt(5));
    EXPECT_EQ(G::sceneId, 5);
    game.step(2.9f);
    EXPECT_FALSE(stored("3-5"));
    EXPECT_FALSE(loadingShown());
    // 2.9 s and 0.15 s make 3.05 s since the tap, just past the three-second mark. The key joins
    // car and scene, here 3 and 5.
    game.step(0.15f);
    EXPECT_TRUE(stored("3-5"));
    EXPECT_TRUE(loadingShown());
    // The loading screen asks for its advert one second after it enters, and it entered at most
    // 0.15 s before this step.
    game.step(1.05f);
    EXPECT_EQ(game.adverts().count("showInterstitial"), 1u);
}

TEST_F(SceneSelection, PictureOneIsChosenOnReleaseTheOthersOnPress) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        // Cleared on each round, or the number left by the round before would hide whether the
        // press or the release made the choice.
        G::sceneId = 0;
        open();
        game.touch(eng::TouchPhase::Began, pictureAt(n));
        EXPECT_EQ(G::sceneId, n == 1 ? 0 : n);
        // The finger slides off to the corner before it lifts: picture 1 is still chosen by that
        // release, and the others keep the choice made on the press.
        game.touch(eng::TouchPhase::Moved, {3, 3});
        game.touch(eng::TouchPhase::Ended, {3, 3});
        EXPECT_EQ(G::sceneId, n);
    }
}

TEST_F(SceneSelection, ChosenPictureLightsUpAndTheOthersStopReacting) {
    open();
    game.step(0.5f);
    game.tap(pictureAt(2));
    eng::Node* highlight = picture(2)->getChildByTag(scene_characters2::tagHighlight);
    // By now an unchosen highlight would only be blinking; the chosen one has to stay lit.
    game.step(1.3f);
    EXPECT_TRUE(highlight->isVisible());
    for (int n : {1, 3, 4, 5})
        EXPECT_FALSE(picture(n)->getChildByTag(scene_characters2::tagHighlight)->isVisible());
    game.tap(pictureAt(4));
    game.tap(bwtest::centreOf(*game.find({-1, scene_characters2::tagBackButton})));
    EXPECT_EQ(G::sceneId, 2);
    // This makes 2.5 s since the choice, still short of the three-second hand-over, so the
    // selection is what should be showing.
    game.step(1.2f);
    EXPECT_FALSE(carsShown());
}

TEST_F(SceneSelection, BackFirstStoresNothingAndReturnsToTheCars) {
    G::characterId = 2;
    open();
    game.tap(bwtest::centreOf(*game.find({-1, scene_characters2::tagBackButton})));
    game.step(0.4f);
    // A picture tapped while the way back is under way still sets G::sceneId, but must not start a
    // hand-over.
    game.tap(pictureAt(3));
    EXPECT_EQ(G::sceneId, 3);
    game.step(1.0f);
    EXPECT_TRUE(carsShown());
    // Runs to 4 s after the picture's tap, past the moment when a choice would have been stored.
    game.step(3);
    EXPECT_FALSE(stored("2-3"));
    EXPECT_FALSE(loadingShown());
}

TEST_F(SceneSelection, HighlightsBlinkOneFifthOfEverySecond) {
    open();
    game.step(0.25f);
    eng::Node* highlight = picture(1)->getChildByTag(scene_characters2::tagHighlight);
    int shownFrames = 0;
    // Sixty frames span one whole second, so the count does not depend on where in the blink it
    // starts: a fifth is 12 frames, with 10 to 14 accepted.
    for (int i = 0; i < 60; ++i) {
        game.step(1.0f / 60);
        shownFrames += highlight->isVisible() ? 1 : 0;
    }
    EXPECT_NEAR(shownFrames, 12, 2);
}

// A lit picture is the plain one again in a golden frame and stands in for it: on every frame
// each picture shows one of the two, and the ones not chosen fade out from their plain picture
// whatever moment of the flash the choice came in.
TEST_F(SceneSelection, EachPictureShowsPlainOrLitOnEveryFrameAndTheOthersFadeWhenOneIsChosen) {
    open();
    const auto plain = [&](int n) { return dynamic_cast<ButtonLayer&>(*picture(n)).getSprite(); };
    const auto lit = [&](int n) {
        return picture(n)->getChildByTag(scene_characters2::tagHighlight);
    };
    int chosen = 0; // picture 3 or 4, chosen while another one flashes
    for (int frame = 0; frame < 300 && !chosen; ++frame) {
        game.step(1.0f / 60);
        for (int n = 1; n <= 5; ++n) {
            ASSERT_NE(plain(n)->isVisible(), lit(n)->isVisible())
                << "picture " << n << ", frame " << frame;
            // The first 90 frames, 1.5 s, only check the pictures. After that the first flash
            // decides: if picture 3 is lit, 4 is chosen, otherwise 3, so the lit picture is never
            // the one tapped.
            if (frame >= 90 && lit(n)->isVisible())
                chosen = n == 3 ? 4 : 3;
        }
    }
    ASSERT_NE(chosen, 0) << "no picture flashed in five seconds";
    game.tap(pictureAt(chosen));
    // Half a second catches the fade midway: the opacity bounds fail both a picture that has not
    // begun to fade and one already gone.
    game.step(0.5f);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(lit(n)->isVisible(), n == chosen);
        if (n != chosen) {
            EXPECT_TRUE(plain(n)->isVisible());
            EXPECT_GT(plain(n)->getOpacity(), 60);
            EXPECT_LT(plain(n)->getOpacity(), 200);
        }
    }
}

} // namespace
