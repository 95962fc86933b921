// The cover put up on the way back from the background: how long it stays and what it does
// with the banner and the advert events.
#include "engine/director.h"
#include "engine/sprite.h"
#include "game/core/advert_wait.h"
#include "game/core/app_state.h"
#include "game/core/device_profile.h"
#include "game/core/game_scene.h"
#include "game/menus/config_popup.h"
#include "game/menus/resume_cover_art.h"
#include "game/scenes/scene_characters.h"
#include "game/scenes/scene_characters2.h"
#include "game/spa/spa_scene.h"
#include "game/ui/sprite_layer.h"
#include "tests/scenes/flow_helpers.h"

#include <gtest/gtest.h>

namespace {

using bwtest::GameHarness;

// An Android game showing a bare scene whose root layer dispatches touches, so the cover can be
// timed with nothing else on the screen.
class ResumeCover : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = GameScene::create();
        auto root = Layer::create();
        root->enableTouchDispatching(true);
        scene->addChild(root);
        bwtest::show(game, scene);
    }
    bool coverUp() const { return game.find({-1, config_popup::tagCover}) != nullptr; }
    // Seconds until the cover goes, up to `limit`.
    double coverTime(double limit) {
        // Counts from the moment of the call, so steps a test has already taken must be added to
        // get the cover's full time.
        return bwtest::stepUntil(
            game, [this] { return !coverUp(); }, limit);
    }

    GameHarness game{{.flavour = G::Flavour::Android}};
};

TEST_F(ResumeCover, FulladCoverGoesAtTheFirstTickWithoutAnAdvert) {
    config_popup::createResumeLoading("FULLAD");
    EXPECT_FALSE(coverUp()) << "on Android the cover comes after 0.1 s";
    game.step(0.12f);
    ASSERT_TRUE(coverUp());
    // The flag is true while the cover is up and false again once it has gone.
    EXPECT_TRUE(G::ADLoadingCall);
    const double t = coverTime(1);
    EXPECT_GT(t, 0.0);
    EXPECT_LT(t, 0.15);
    EXPECT_FALSE(G::ADLoadingCall);
    EXPECT_EQ(game.logCount("remove layer-------"), 1u);
    // This kind of cover asks for no advert, so there is nothing to wait for.
    EXPECT_FALSE(game.adverts().called("showInterstitial"));
}

TEST_F(ResumeCover, CoverWithoutAnAdvertWaitsThreeSecondsTwiceWhileTheRepeatIsFree) {
    // Set by hand, so that both the hiding and the return of the banner can be seen.
    game.adverts().bannerShowing = true;
    config_popup::createResumeLoading(PLAINAD);
    // The banner is hidden by the call itself, before any frame and before the cover appears.
    EXPECT_FALSE(game.adverts().bannerShowing);
    game.step(0.35f);
    EXPECT_EQ(game.adverts().count("showInterstitial"), 1u);
    const double t = coverTime(8);
    // The 0.35 s already stepped are added back: 0.1 s until the cover comes and two waits of 3 s
    // make 6.1 s.
    EXPECT_NEAR(t + 0.35, 6.1, 0.1);
    EXPECT_EQ(game.adverts().count("showInterstitial"), 2u);
    EXPECT_TRUE(game.adverts().bannerShowing) << "the banner it hid comes back";
}

TEST_F(ResumeCover, AdvertShownAndDismissedEndsTheCoverAndBringsBackTheBanner) {
    game.adverts().bannerShowing = true;
    config_popup::createResumeLoading(CROSSAD);
    game.step(0.5f);
    EXPECT_EQ(game.adverts().count("showCrossPromotionInterstitial"), 1u);
    game.adverts().fire("interstitialDidShow");
    game.adverts().fire("interstitialDidDismiss");
    // No frame is stepped after the events: the banner returns on the dismissal itself, while the
    // cover may take up to 0.15 s more to go.
    EXPECT_TRUE(game.adverts().bannerShowing);
    const double t = coverTime(1);
    EXPECT_GE(t, 0.0);
    EXPECT_LT(t, 0.15);
}

TEST_F(ResumeCover, EndingACoverFromOutsideLeavesNothingBehind) {
    config_popup::createResumeLoading(PLAINAD);
    game.step(0.15f);
    ASSERT_TRUE(coverUp());
    // Asserted because the next line calls it, which needs a function to be set.
    ASSERT_TRUE(G::ADLoadingCallFunc);
    G::ADLoadingCallFunc();
    EXPECT_FALSE(coverUp());
    config_popup::createResumeLoading("FULLAD");
    game.step(0.15f);
    EXPECT_TRUE(coverUp()) << "the same picture serves the next resume";
    game.step(4);
    EXPECT_FALSE(coverUp());
}

// A whole screen's picture is held only while the cover shows it; the next resume decodes it
// again.
TEST_F(ResumeCover, HoldsItsPictureOnlyWhileItIsUp) {
    const std::string picture = "menu/loadingbg/android.png";
    eng::TextureCache& cache = eng::Director::getInstance().getTextureCache();
    // Size of the picture on the cover's sprite, or a zero size when it has none. It is also
    // called after the cover has gone, so G::popBG must outlive the cover's time on the screen.
    const auto shown = [] {
        auto* sprite = dynamic_cast<eng::Sprite*>(G::popBG->getChildByTag(SPRITE_LAYER_SPRITE_TAG));
        return sprite && sprite->getTexture() ? sprite->getTexture()->getContentSize()
                                              : eng::Size{};
    };
    EXPECT_EQ(cache.getTextureForKey(picture), nullptr);
    // The second round shows that the picture can be loaded again after it was let go.
    for (int resume = 0; resume < 2; ++resume) {
        config_popup::createResumeLoading("FULLAD");
        game.step(0.12f);
        ASSERT_TRUE(coverUp());
        EXPECT_EQ(shown(), (eng::Size{1136, 640})) << "resume " << resume;
        coverTime(1);
        ASSERT_FALSE(coverUp());
        EXPECT_EQ(shown(), eng::Size{});
        // Both holders must let go: the sprite, checked above, and the texture cache, or the
        // picture would stay in memory.
        EXPECT_EQ(cache.getTextureForKey(picture), nullptr) << "resume " << resume;
    }
}

} // namespace

namespace {

// The spa is a game scene like every other screen, so the cover comes over it too.
TEST_F(ResumeCover, CoversTheSpa) {
    // Replaces the bare scene from SetUp with the spa.
    bwtest::show(game, scene_spa::create(1, 1));
    game.step(1);
    config_popup::createResumeLoading("FULLAD");
    game.step(0.15f);
    EXPECT_EQ(game.logCount("resume cover: no running scene to cover"), 0u);
    auto* spa = dynamic_cast<SpaScene*>(game.scene()->getChildren().back().get());
    ASSERT_NE(spa, nullptr);
    // The cover must hang on the spa layer itself, so it is looked for among that layer's own
    // children.
    EXPECT_NE(spa->getChildByTag(config_popup::tagCover), nullptr);
}

} // namespace

namespace {

// A finger on the cover as it goes, then another trip away: the same picture covers the next
// return, and the screen under it answers once it has gone.
TEST(ResumeCoverTouch, AFingerOnTheCoverAsItGoesLeavesNothingHeldForTheNextReturn) {
    GameHarness game{{.flavour = G::Flavour::Android, .programServices = true}};
    bwtest::show(game, scene_characters2::create());
    game.step(0.5f);
    const auto coverUp = [&] { return game.find({-1, config_popup::tagCover}) != nullptr; };
    const eng::Vec2 middle = G::visibleOrigin + eng::Vec2{G::visibleSize.width / 2, 300};
    for (int trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip);
        game.goAway();
        game.comeBack();
        ASSERT_GE(bwtest::stepUntil(game, coverUp, 1), 0);
        // No finger is down: nothing may hold the touch.
        for (const LayerPtr& r : bwtest::rootLayer(game)->getTouchResponders())
            EXPECT_NE(r->getTouchPriority(), MAX_TOUCH_PRIORITY) << "tag " << r->getTag();
        // The finger goes down on the cover and is lifted only once the cover has gone, so the
        // touch ends without the layer it began on. A hold left behind would show in the
        // responders' priorities on the second trip.
        game.touch(eng::TouchPhase::Began, middle);
        const auto coverGone = [&] { return !coverUp(); };
        ASSERT_GE(bwtest::stepUntil(game, coverGone, 4), 0);
        game.touch(eng::TouchPhase::Ended, middle);
    }
    game.step(0.6f);
    // A tap that works here shows that the screen beneath takes touches again after both trips.
    game.tap(bwtest::centreOf(*game.find({-1, scene_characters2::tagBackButton})));
    game.step(1.2f);
    EXPECT_NE(game.find({-1, scene_characters::tagCarLayer}), nullptr) << "back to the cars";
}

} // namespace
