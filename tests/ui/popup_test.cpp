/*
 * Shows popups through G::showPopup on a bare scene and checks where they stand, how they scale in
 * and what becomes of the advert banner around them. The tests share present(), which keeps the
 * popup together with the close function its factory is handed, so that a test can close it at a
 * chosen moment. Time is moved on with game.step, and banner calls are counted by name.
 */
#include "engine/director.h"
#include "game/core/device_profile.h"
#include "game/ui/popup.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

namespace {

using bwtest::GameHarness;

struct PopupRun {
    std::function<void()> close;
    LayerPtr popup;
};

PopupRun present(Layer& parent, std::optional<bool> hideBanner) {
    PopupRun run;
    // The factory writes to the local run by reference, so showPopup has to call it before present
    // returns.
    run.popup = G::showPopup(
        [&run](std::function<void()> close) {
            run.close = close;
            auto layer = Layer::create();
            layer->setContentSize(G::canvasSize);
            return layer;
        },
        parent, hideBanner);
    return run;
}

TEST(ShowPopup, StandsAboveEverythingAndTakesTouchesFirst) {
    GameHarness game({.flavour = G::Flavour::IOS});
    auto root = game.runBareScene();
    auto other = Layer::create();
    other->setTouchPriority(5000000);
    root->addChild(other);
    root->addToTouchResponders(other);
    auto run = present(*root, false);
    ASSERT_TRUE(run.popup);
    EXPECT_EQ(run.popup->getParent(), root.get());
    EXPECT_EQ(run.popup->getLocalZOrder(), G::POPUP_ZORDER);
    EXPECT_EQ(run.popup->getPosition(),
              (eng::Vec2{G::canvasSize.width / 2, G::canvasSize.height / 2}));
    EXPECT_EQ(run.popup->getTouchPriority(), G::POPUP_PRIORITY);
    // At 0.1 s the popup is a little over full size; by 0.25 s it has to rest at exactly 1.
    game.step(0.1f);
    EXPECT_NEAR(run.popup->getScale(), 1.1f, 0.02f);
    game.step(0.15f);
    EXPECT_FLOAT_EQ(run.popup->getScale(), 1.0f);
}

TEST(ShowPopup, HidesAShowingBannerAndBringsItBackAfterClosing) {
    struct Case {
        bool bannerShowing;
        std::optional<bool> hideBanner;
        size_t hides, shows;
    };
    const Case cases[] = {
        {true, std::nullopt, 1, 1},  // asks the service: a banner shows
        {false, std::nullopt, 0, 0}, // none shows: nothing to bring back
        {false, true, 1, 1},
        {true, false, 0, 0},
    };
    for (const auto& c : cases) {
        GameHarness game({.flavour = G::Flavour::IOS});
        auto root = game.runBareScene();
        game.adverts().bannerShowing = c.bannerShowing;
        // Forgets what the scene's start may have recorded, so the counts below belong to the
        // popup.
        game.adverts().calls.clear();
        auto run = present(*root, c.hideBanner);
        EXPECT_EQ(game.adverts().count("hideBanner"), c.hides);
        run.close();
        run.close(); // a second close changes nothing
        // Still attached 0.05 s after closing and gone by 0.15 s: the delay ends somewhere between
        // the two steps.
        game.step(0.05f);
        EXPECT_EQ(run.popup->getParent(), root.get()) << "still up during the close delay";
        game.step(0.1f);
        EXPECT_EQ(run.popup->getParent(), nullptr);
        EXPECT_EQ(root->getTouchResponders().size(), 0u);
        EXPECT_EQ(game.adverts().count("showBanner"), c.shows);
    }
}

} // namespace
