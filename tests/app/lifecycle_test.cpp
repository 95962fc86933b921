/*
 * Drives the hooks for leaving and re-entering the game, and the advert events, against a harness
 * that records the log. Events are fired by name through the harness's advert service, and the
 * effects are read from shared state: the G flags, the director's pause state and the global
 * touch-intercept flag. A new harness is made for each case, and flavours are tested apart because
 * iOS and Android answer the same events differently.
 */
#include "engine/director.h"
#include "game/app/startup.h"
#include "game/core/app_state.h"
#include "game/core/device_profile.h"
#include "game/core/services.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

namespace {

using bwtest::GameHarness;
using G::Flavour;

TEST(Lifecycle, BackgroundHookSetsTheFlagAndForegroundClearsIt) {
    GameHarness game({.flavour = Flavour::IOS});
    G::onApplicationDidEnterBackground();
    EXPECT_TRUE(G::isBackground);
    G::onApplicationWillEnterForeground();
    EXPECT_FALSE(G::isBackground);
}

// An advert also sends the game to the background on its way. The adHasShown flag marks that trip,
// and the first return uses it up, so the cover, seen as "-----ad---" in the log, appears only on
// the second return.
TEST(Lifecycle, AndroidShowsNoResumeCoverRightAfterAnAdvert) {
    GameHarness game({.flavour = Flavour::Android});
    game.adverts().fire("interstitialDidShow");
    EXPECT_TRUE(G::adHasShown);
    G::onApplicationDidEnterBackground();
    G::onApplicationWillEnterForeground();
    EXPECT_FALSE(G::adHasShown);
    EXPECT_EQ(game.logCount("-----ad---"), 0u);
    // The following return is an ordinary one.
    G::onApplicationDidEnterBackground();
    G::onApplicationWillEnterForeground();
    EXPECT_EQ(game.logCount("-----ad---"), 1u);
}

TEST(Lifecycle, ForegroundEndsACoverStillUp) {
    for (Flavour flavour : {Flavour::IOS, Flavour::Android}) {
        GameHarness game({.flavour = flavour});
        int removed = 0;
        // Imitates a cover that is still up: the flag says so, and the function is what takes it
        // down. Returning must call it exactly once, and on Android a new cover is then put up.
        G::ADLoadingCall = true;
        G::ADLoadingCallFunc = [&] {
            ++removed;
            G::ADLoadingCall = false;
        };
        G::onApplicationWillEnterForeground();
        EXPECT_EQ(removed, 1);
        // iOS puts up no cover of its own.
        EXPECT_EQ(game.logCount("-----ad---"), flavour == Flavour::Android ? 1u : 0u);
    }
}

TEST(AdvertEvents, AreLoggedAndInterstitialsReachTheScenesHook) {
    GameHarness game({.flavour = Flavour::IOS});
    std::shared_ptr<GameScene> scene;
    game.runBareScene(&scene);
    std::vector<std::string> seen;
    // The scene's hook receives the interstitial events alone; the news blast and the unknown name
    // do not reach it, though an unknown name is still logged.
    scene->AD_EVENT_HANDER = [&](const std::string& e) { seen.push_back(e); };
    for (const char* e :
         {"interstitialDidShow", "newsblastDidShow", "interstitialDidDismiss", "somethingElse"})
        game.adverts().fire(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"interstitialDidShow", "interstitialDidDismiss"}));
    EXPECT_EQ(game.logIndex("++++++ somethingElse ++++++") >= 0, true);
}

TEST(AdvertEvents, IOSPausesBehindTheAdvertAndEndsTheStaleTouchAfterIt) {
    GameHarness game({.flavour = Flavour::IOS});
    auto root = game.runBareScene();
    std::vector<eng::Vec2> ended;
    root->touchEndedHandler = [&](Layer&, float x, float y) { ended.push_back({x, y}); };
    // Pretends a finger was down when the advert came up. Its real end would never arrive, so the
    // dismissal has to supply one.
    root->touchHasBegan = true;
    game.adverts().fire("interstitialDidShow");
    EXPECT_TRUE(eng::Director::getInstance().isPaused());
    game.adverts().fire("interstitialDidDismiss");
    EXPECT_FALSE(eng::Director::getInstance().isPaused());
    ASSERT_EQ(ended.size(), 1u);
    // The finger's true position is unknown by then, so the made-up end is sent at the middle of
    // the canvas.
    EXPECT_EQ(ended[0], (eng::Vec2{G::canvasSize.width / 2, G::canvasSize.height / 2}));
    EXPECT_FALSE(root->touchHasBegan);
    EXPECT_FALSE(Layer::isGlobalTouchIntercepted());
    EXPECT_EQ(game.logCount("touchEnded sent after interstitial ads / news blast dismissed"), 1u);
    // Without a stale touch the flag is the repair.
    game.adverts().fire("newsblastDidClickOK");
    EXPECT_TRUE(Layer::isGlobalTouchIntercepted());
}

// Same stale touch as on iOS, but Android sends no end for it and relies on the intercept flag. A
// banner's modal view counts as an advert here, so it sets adHasShown as well.
TEST(AdvertEvents, AndroidNeverPausesAndAlwaysSetsTheInterceptFlag) {
    GameHarness game({.flavour = Flavour::Android});
    auto root = game.runBareScene();
    int ended = 0;
    root->touchEndedHandler = [&](Layer&, float, float) { ++ended; };
    root->touchHasBegan = true;
    game.adverts().fire("willPresentModalViewForBanner");
    EXPECT_FALSE(eng::Director::getInstance().isPaused());
    EXPECT_TRUE(G::adHasShown);
    game.adverts().fire("didDismissModalViewForBanner");
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(Layer::isGlobalTouchIntercepted());
    EXPECT_EQ(game.logCount("global touch intercepted flag set after interstitial ads"), 1u);
}

TEST(PlaceholderBanner, ShowingTwiceLeavesOneRedBarThatHides) {
    GameHarness game({.flavour = Flavour::Desktop,
                      .frame = {2048, 1536},
                      .settings = [](G::RunSettings& s) { s.placeholderBanner = true; }});
    auto root = game.runBareScene();
    G::adverts().showBanner();
    G::adverts().showBanner();
    size_t bars = 0;
    // Counted by tag, because getChildByTag() below would return one bar even if the second call
    // had added another.
    for (const auto& child : root->getChildren())
        bars += child->getTag() == 99999;
    EXPECT_EQ(bars, 1u);
    eng::Node* bar = root->getChildByTag(99999);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), (eng::Size{G::canvasSize.width, 90}));
    // With a height of 90, this places the bar flush with the top of the canvas.
    EXPECT_EQ(bar->getPositionY(), G::canvasSize.height - 90);
    EXPECT_EQ(bar->getLocalZOrder(), 100000);
    // The placeholder does not report itself as a showing banner, even while its bar is up.
    EXPECT_FALSE(G::adverts().isBannerShowing());
    G::adverts().hideBanner();
    EXPECT_FALSE(bar->isVisible());
    // Showing again has to revive the same node: the pointer taken earlier is used for the check.
    G::adverts().showBanner();
    EXPECT_TRUE(bar->isVisible());
}

} // namespace
