// The loading screen's advert wait: when it hands over, with and without an advert.
#include "engine/director.h"
#include "engine/drawables.h"
#include "game/core/game_scene.h"
#include "game/menus/config_popup.h"
#include "game/scenes/scene_loading.h"
#include "tests/scenes/flow_helpers.h"
#include "tests/support/screen_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using bwtest::GameHarness;

// Opens a loading screen that leads to a known scene and measures when that scene takes over.
// Times are counted from the opening: open starts the count, until moves to a given moment, and
// handOverTime looks for the change from there. The tests fire the advert events by hand in
// between, so their order against loading, the request and the countdown decides the outcome.
// Expected moments are ranges, because the wait is checked in ticks and the clock moves in frames.
class LoadingScreen : public ::testing::Test {
protected:
    // Puts up a loading screen leading to a fresh scene; the seconds since then are counted
    // from this call.
    void open(const AdKind& kind) {
        // Made ahead so that handedOver can compare the running scene with it; the factory below
        // returns this same scene.
        next = GameScene::create();
        bwtest::show(game, scene_loading::create(
                               std::nullopt, std::nullopt, std::nullopt,
                               [this] {
                                   ++made;
                                   return next;
                               },
                               kind));
        // show has already stepped one frame, so the count can't start at zero.
        elapsed = 1.0 / 60;
    }
    // Moves the clock on to `t` seconds after opening.
    void until(double t) {
        // Steps only the difference: until(0.95) and then until(1.05) moves the clock by 0.1 s.
        // Times must therefore rise from call to call.
        if (t > elapsed)
            game.step(float(t - elapsed));
        elapsed = t;
    }
    bool handedOver() const { return game.scene() == next.get(); }
    // The moment of the hand-over, looked for up to `limit` seconds after opening.
    double handOverTime(double limit) {
        // The limit counts from the opening but stepUntil counts from now, so elapsed is taken off
        // here and added back below. At 2.35 s a limit of 6 leaves 3.65 s to look. elapsed itself
        // is not moved on, so this should be the last clock call of a test.
        const double waited = bwtest::stepUntil(
            game, [this] { return handedOver(); }, limit - elapsed);
        return waited < 0 ? -1 : elapsed + waited;
    }

    GameHarness game{{.flavour = G::Flavour::Android}};
    std::shared_ptr<GameScene> next;
    int made = 0;
    double elapsed = 0;
};

TEST_F(LoadingScreen, WithoutAdvertHandsOverHalfASecondAfterTheFirstTickAfterLoading) {
    open("FULLAD");
    const double t = handOverTime(3);
    // Loading ends at 0.3 s; the first tick after it comes by 0.4 s; then 0.5 s.
    EXPECT_GE(t, 0.75);
    // The range is 0.8 to 0.9 s with 0.05 s to spare on both sides.
    EXPECT_LE(t, 0.95);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(game.adverts().count("showInterstitial"), 0u);
    EXPECT_EQ(game.adverts().count("showCrossPromotionInterstitial"), 0u);
    EXPECT_TRUE(game.adverts().called("hideBanner"));
}

// Making a scene (the spa lays its car's pictures then) and composing its first whole frame
// would not fit in one frame together: the still loading screen shows while it is made.
TEST_F(LoadingScreen, MakesTheNextSceneOnTheFrameBeforeItShows) {
    open("FULLAD");
    ASSERT_GE(bwtest::stepUntil(
                  game, [this] { return made == 1; }, 3),
              0);
    EXPECT_FALSE(handedOver());
    EXPECT_NE(game.find({-1, scene_loading::tagBarFrame}), nullptr);
    game.step(1.0f / 60);
    EXPECT_TRUE(handedOver());
    EXPECT_EQ(made, 1);
}

TEST_F(LoadingScreen, AdvertShownAndDismissedBeforeLoadingEndsCountsAtTheFirstTickAfterIt) {
    open(PLAINAD);
    // Loading still runs until 0.3 s, so both events arrive before the first tick that can act on
    // them.
    until(0.1);
    game.adverts().fire("interstitialDidShow");
    game.adverts().fire("interstitialDidDismiss");
    const double t = handOverTime(3);
    // The same range as without an advert, and before the request that is otherwise due at 1 s.
    EXPECT_GE(t, 0.75);
    EXPECT_LE(t, 0.95);
}

TEST_F(LoadingScreen, AsksForTheKindsAdvertOneSecondAfterEntry) {
    struct Case {
        AdKind kind;
        const char* call;
    };
    for (const Case& c :
         {Case{PLAINAD, "showInterstitial"}, Case{CROSSAD, "showCrossPromotionInterstitial"}}) {
        SCOPED_TRACE(c.kind);
        open(c.kind);
        until(0.95);
        EXPECT_EQ(game.adverts().count(c.call), 0u);
        until(1.05);
        EXPECT_EQ(game.adverts().count(c.call), 1u);
        game.adverts().fire("interstitialDidShow");
        game.adverts().fire("interstitialDidDismiss");
        // The next tick comes within 0.1 s of the dismissal at 1.05 s and the hand-over 0.5 s
        // later, so 1.65 s at the latest.
        until(1.7);
        EXPECT_TRUE(handedOver());
        // The harness is shared by both passes, so the record is emptied to let each kind count
        // from zero.
        game.adverts().calls.clear();
    }
}

TEST_F(LoadingScreen, DismissalWithoutShowDoesNotEndTheWait) {
    open(PLAINAD);
    until(1.2);
    game.adverts().fire("interstitialDidDismiss");
    // A dismissal that counted would have handed over by about 1.8 s.
    until(2.0);
    EXPECT_FALSE(handedOver());
}

TEST_F(LoadingScreen, CountdownAsksOnceMoreTheFirstTimeInTheRun) {
    open(PLAINAD);
    // Twenty ticks from the first one after loading (by 0.4 s): runs out by 2.3 s, asks again
    // and waits 2 s more.
    until(2.15);
    // This one is the regular request made 1 s after entry; the second comes when the countdown
    // runs out.
    EXPECT_EQ(game.adverts().count("showInterstitial"), 1u);
    until(2.35);
    EXPECT_EQ(game.adverts().count("showInterstitial"), 2u);
    EXPECT_TRUE(m_retried);
    const double t = handOverTime(6);
    // The second wait ends at about 4.3 s and the hand-over follows 0.5 s later, at about 4.8 s.
    EXPECT_GE(t, 4.65);
    EXPECT_LE(t, 4.9);
}

TEST_F(LoadingScreen, LaterCountdownsEndAtTheirFirstExpiry) {
    // Marks the extra request as used up, so the countdown's first end at about 2.3 s leads
    // straight to the hand-over at about 2.8 s.
    m_retried = true;
    open(CROSSAD);
    const double t = handOverTime(6);
    EXPECT_GE(t, 2.65);
    EXPECT_LE(t, 2.9);
    EXPECT_EQ(game.adverts().count("showCrossPromotionInterstitial"), 1u);
}

TEST_F(LoadingScreen, ResumeCoverTakesTheAdvertEventsAway) {
    m_retried = true;
    open(PLAINAD);
    until(0.5);
    // Put up while the screen is still waiting, so the events fired at 1.1 s no longer reach it.
    // Otherwise it would hand over by about 1.7 s.
    config_popup::createResumeLoading("FULLAD");
    until(1.1);
    game.adverts().fire("interstitialDidShow");
    game.adverts().fire("interstitialDidDismiss");
    until(2.0);
    EXPECT_FALSE(handedOver());
    // The screen moves on by its countdown.
    const double t = handOverTime(4);
    EXPECT_GE(t, 2.65);
    EXPECT_LE(t, 2.9);
}

TEST_F(LoadingScreen, BarFillsInHalfASecond) {
    open("FULLAD");
    auto* bar = dynamic_cast<eng::ProgressTimer*>(
        game.find({-1, scene_loading::tagBarFrame, scene_loading::tagBar}));
    ASSERT_NE(bar, nullptr);
    // Half of the filling time, so about 50 percent; the wide range allows for the frame steps.
    until(0.25);
    EXPECT_GT(bar->getPercentage(), 30);
    EXPECT_LT(bar->getPercentage(), 70);
    // Past the end of the filling but before the hand-over at about 0.8 s, while the bar still
    // exists.
    until(0.6);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
}

TEST_F(LoadingScreen, PreloadsTheNextScenesListsAfterTheEntry) {
    // Built by hand because open passes no lists.
    next = GameScene::create();
    bwtest::show(game, scene_loading::create(
                           std::vector<std::string>{"home/play.png"},
                           std::vector<std::string>{"sfx/spa/2 - Excellent.mp3"},
                           std::vector<std::string>{"sfx/bgs/Spa Page Music.mp3"},
                           [this] { return next; }, ""));
    const auto preloaded = [this](const char* op, const char* file) {
        return std::any_of(game.audio().events.begin(), game.audio().events.end(),
                           [&](const auto& e) { return e.op == op && e.file == file; });
    };
    // With the frame from show this is about 0.27 s, just before loading happens; the next step
    // goes to about 0.37 s.
    game.step(0.25f);
    EXPECT_FALSE(preloaded("preloadEffect", "sfx/spa/2 - Excellent.mp3"));
    game.step(0.1f);
    EXPECT_TRUE(preloaded("preloadEffect", "sfx/spa/2 - Excellent.mp3"));
    EXPECT_TRUE(preloaded("preloadMusic", "sfx/bgs/Spa Page Music.mp3"));
    // The image is kept under the same relative path that was given in the list.
    EXPECT_NE(eng::Director::getInstance().getTextureCache().getTextureForKey("home/play.png"),
              nullptr);
    EXPECT_EQ(game.logCount("loaded 1 images, 1 sounds and 1 musics"), 1u);
}

// The bar stands centred under the title's "Loading..." line on every flavour and screen shape,
// whole on the screen: the corners it had were those of other art, 40-48 units left of the
// middle on iOS and at the bottom edge on Android.
TEST(LoadingScreenArt, TheBarIsCentredJustBelowTheTitle) {
    for (const G::Flavour flavour : {G::Flavour::IOS, G::Flavour::Android, G::Flavour::Desktop}) {
        for (const eng::Size frame :
             {eng::Size{960, 640}, eng::Size{1136, 640}, eng::Size{2048, 1536},
              eng::Size{2400, 1080}, eng::Size{1280, 800}}) {
            SCOPED_TRACE(testing::Message() << int(flavour) << " " << frame.width);
            GameHarness game{{.flavour = flavour, .frame = frame}};
            bwtest::show(game, scene_loading::create(
                                   std::nullopt, std::nullopt, std::nullopt,
                                   [] { return GameScene::create(); }, ""));
            eng::Node* title = game.find({-1, scene_loading::tagTitle});
            eng::Node* bar = game.find({-1, scene_loading::tagBarFrame});
            ASSERT_TRUE(title && bar);
            const eng::Rect titleBox = bwtest::screenBox(*title);
            const eng::Rect barBox = bwtest::screenBox(*bar);
            EXPECT_NEAR(barBox.getMidX(), titleBox.getMidX(), 1) << bwtest::describe(barBox);
            EXPECT_LT(barBox.getMaxY(), titleBox.getMinY() + titleBox.size.height * 0.3f);
            EXPECT_GT(barBox.getMaxY(), titleBox.getMinY() - 120) << "far below the title";
            EXPECT_TRUE(bwtest::liesInside(barBox, bwtest::visibleArea()));
            EXPECT_GT(barBox.getMinY(), bwtest::visibleArea().getMinY() + 20) << "at the edge";
        }
    }
}

// The sky is drawn, not a picture: it must reach every edge of every frame, with the title and
// the bar on it, the title above the bar.
TEST(LoadingScreenArt, TheSkyFillsTheFrameWithTheTitleAboveTheBar) {
    for (const G::Flavour flavour : {G::Flavour::IOS, G::Flavour::Android}) {
        for (const eng::Size frame : {eng::Size{960, 640}, eng::Size{1136, 640},
                                      eng::Size{2048, 1536}, eng::Size{640, 1136}}) {
            SCOPED_TRACE(testing::Message() << int(flavour) << " " << frame.width);
            GameHarness game{{.flavour = flavour, .frame = frame}};
            bwtest::show(game, scene_loading::create(
                                   std::nullopt, std::nullopt, std::nullopt,
                                   [] { return GameScene::create(); }, ""));
            const eng::Image image = game.render();
            long black = 0;
            for (int y = 0; y < image.height; y += 7)
                for (int x = 0; x < image.width; x += 7) {
                    const uint8_t* p = image.pixel(x, y);
                    black += p[0] + p[1] + p[2] < 60;
                }
            EXPECT_EQ(black, 0) << "pixels the sky leaves dark";
            eng::Node* title = game.find({-1, scene_loading::tagTitle});
            eng::Node* bar = game.find({-1, scene_loading::tagBarFrame});
            ASSERT_TRUE(title && bar);
            const eng::Rect titleBox = bwtest::screenBox(*title);
            EXPECT_TRUE(bwtest::liesInside(titleBox, bwtest::visibleArea()))
                << bwtest::describe(titleBox);
            EXPECT_GT(titleBox.getMinY(), bwtest::screenBox(*bar).getMaxY())
                << bwtest::describe(titleBox);
        }
    }
}

} // namespace
