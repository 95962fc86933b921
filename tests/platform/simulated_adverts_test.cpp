/*
 * Runs the simulated advert service on the harness's stepped time, so showing and closing need no
 * real waiting. The first tests use a bare scene and collect the service's events in a list. The
 * last one starts the whole game, whose own handler receives the events, and follows them through
 * the log and the director's pause. Cards announce themselves and their closing by event name,
 * while the banner is checked by its state and its node.
 */
#include "engine/director.h"
#include "game/app/startup.h"
#include "game/core/services.h"
#include "game/scenes/scene_home.h"
#include "platform/simulated_adverts.h"
#include "tests/support/game_harness.h"
#include "tests/support/screen_geometry.h"

#include <gtest/gtest.h>

namespace {

// A bare scene with the service installed and its events recorded in order. The callback holds a
// pointer to this object, so a run must stay where it was built and not be copied or moved.
struct SimulatedRun {
    explicit SimulatedRun(bool failing = false)
        : game({.flavour = G::Flavour::IOS}),
          service(std::make_shared<platform::SimulatedAdverts>(failing)) {
        game.runBareScene();
        G::setAdverts(service);
        service->setEventCallback(
            [this](const std::string& e, const std::string&) { events.push_back(e); });
    }
    bwtest::GameHarness game;
    std::shared_ptr<platform::SimulatedAdverts> service;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST(SimulatedAdverts, InterstitialShowsThenClosesByItself) {
    SimulatedRun run;
    run.service->showInterstitial();
    // Asking for an advert reports nothing at once; the event comes as time is stepped.
    EXPECT_TRUE(run.events.empty());
    run.game.step(0.4f);
    EXPECT_EQ(run.events, Events{"interstitialDidShow"});
    run.game.step(3.0f);
    EXPECT_EQ(run.events, (Events{"interstitialDidShow", "interstitialDidDismiss"}));
}

TEST(SimulatedAdverts, ATapClosesTheCardAndTouchesGoBackToTheScene) {
    SimulatedRun run;
    eng::TouchDelegate* before = run.game.scene()->getTouchDelegate();
    run.service->showNewsBlast();
    run.game.step(0.4f);
    EXPECT_NE(run.game.scene()->getTouchDelegate(), before);
    run.game.tap({100, 100});
    // A tap closes the news blast with the OK event. Left alone until its time is up, it reports
    // newsblastDidClickCancel instead, as the whole-game test below expects.
    EXPECT_EQ(run.events, (Events{"newsblastDidShow", "newsblastDidClickOK"}));
    EXPECT_EQ(run.game.scene()->getTouchDelegate(), before);
    // Steps past the moment the card would have closed by itself: a tapped card must not report a
    // second closing.
    run.game.step(4);
    EXPECT_EQ(run.events.size(), 2u);
}

TEST(SimulatedAdverts, KeepsTimeWhileTheGameIsPaused) {
    SimulatedRun run;
    // The game's own handler pauses the game behind the advert on iOS.
    run.service->setEventCallback([&](const std::string& e, const std::string& i) {
        run.events.push_back(e);
        G::onAdvertEvent(e, i);
    });
    // Once the show event has paused the game, a card timed by the game's own clock would never
    // reach its end, and the game would stay paused behind it.
    run.service->showInterstitial();
    run.game.step(4);
    EXPECT_EQ(run.events, (Events{"interstitialDidShow", "interstitialDidDismiss"}));
    EXPECT_FALSE(eng::Director::getInstance().isPaused());
}

TEST(SimulatedAdverts, FailingServiceShowsNothing) {
    SimulatedRun run(true);
    run.service->showCrossPromotionInterstitial();
    run.service->showBanner();
    run.game.step(5);
    // Not even a failure event is sent, so a caller gets no answer at all from a failing service.
    EXPECT_TRUE(run.events.empty());
    EXPECT_FALSE(run.service->isBannerShowing());
}

TEST(SimulatedAdverts, BannerStripShowsAndHides) {
    SimulatedRun run;
    run.service->showBanner();
    // The second call, with the strip already up, must not add another one; the count below has to
    // stay at 1.
    run.service->showBanner();
    EXPECT_TRUE(run.service->isBannerShowing());
    // The scene keeps its one root layer; the strip is inside it.
    ASSERT_EQ(run.game.scene()->getChildrenCount(), 1u);
    size_t strips = 0;
    for (const auto& child : run.game.scene()->getChildren().front()->getChildren())
        strips += child->getTag() == platform::SimulatedAdverts::BANNER_TAG;
    EXPECT_EQ(strips, 1u);
    run.service->hideBanner();
    EXPECT_FALSE(run.service->isBannerShowing());
}

// A 320 x 50 point banner is 100 units tall whatever the screen's width, at the very top.
TEST(SimulatedAdverts, BannerIsAHundredUnitsAtTheTopOfEveryScreen) {
    // Three screen shapes, each with its own service and harness, so no strip is carried over from
    // the frame before.
    for (eng::Size frame : {eng::Size{960, 640}, {1136, 640}, {2048, 1536}}) {
        auto service = std::make_shared<platform::SimulatedAdverts>(false);
        bwtest::GameHarness game(
            {.flavour = G::Flavour::Android, .frame = frame, .advertService = service});
        game.runBareScene();
        service->showBanner();
        eng::Node* strip = bwtest::findBanner();
        ASSERT_NE(strip, nullptr);
        const eng::Rect box = bwtest::screenBox(*strip), visible = bwtest::visibleArea();
        EXPECT_FLOAT_EQ(box.size.height, 100) << frame.width << "x" << frame.height;
        // Equal upper edges put the strip flush with the top of the visible area, not merely
        // inside it.
        EXPECT_FLOAT_EQ(box.getMaxY(), visible.getMaxY());
        EXPECT_FLOAT_EQ(box.size.width, visible.size.width);
    }
}

TEST(SimulatedAdvertsInTheGame, IOSPausesBehindAdvertsAndMovesOnAfterThem) {
    auto service = std::make_shared<platform::SimulatedAdverts>(false);
    bwtest::GameHarness game({.flavour = G::Flavour::IOS, .advertService = service});
    ASSERT_TRUE(game.startedOk());
    auto& director = eng::Director::getInstance();
    // The first home screen of the run shows the news blast, and the game waits behind it.
    ASSERT_TRUE(game.stepUntil([&] { return game.logCount("++++++ newsblastDidShow ++++++"); }, 5));
    EXPECT_TRUE(director.isPaused());
    // The show event is already logged, so one full card time from here is enough for the card to
    // run out untapped.
    game.step(platform::SimulatedAdverts::CARD_SECONDS);
    EXPECT_EQ(game.logCount("++++++ newsblastDidClickCancel ++++++"), 1u);
    EXPECT_FALSE(director.isPaused());

    eng::Scene* home = game.scene();
    eng::Node* root = home->getChildren().front().get();
    eng::Node* play = root->getChildByTag(scene_home::tagPlayButton);
    ASSERT_NE(play, nullptr);
    // The box is in the root layer's coordinates, so its middle is converted to world space before
    // the tap.
    const eng::Rect box = play->getBoundingBox();
    game.tap(root->convertToWorldSpace({box.getMidX(), box.getMidY()}));
    // The loading screen asks for the cross-promotion interstitial; it comes, is dismissed
    // after its time, and the game goes on.
    ASSERT_TRUE(
        game.stepUntil([&] { return game.logCount("++++++ interstitialDidShow ++++++"); }, 5));
    EXPECT_TRUE(director.isPaused());
    eng::Scene* loading = game.scene();
    EXPECT_NE(loading, home);
    // Time has to go on for the advert although the director is paused, or this wait would run
    // out.
    ASSERT_TRUE(
        game.stepUntil([&] { return game.logCount("++++++ interstitialDidDismiss ++++++"); }, 5));
    EXPECT_FALSE(director.isPaused());
    // Only the address of the old scene is compared; it is not read, since the scene may be gone
    // by then.
    EXPECT_TRUE(game.stepUntil([&] { return game.scene() != loading; }, 2));
}

} // namespace
