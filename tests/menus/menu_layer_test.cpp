// The in-game menu: when its buttons can be hit while it slides, the toggle's interval, the
// sound switch and the way home.
#include "game/core/device_profile.h"
#include "game/core/game_scene.h"
#include "game/core/sound.h"
#include "game/menus/config_menu.h"
#include "game/scenes/scene_loading.h"
#include "game/ui/button_layer.h"
#include "tests/scenes/flow_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using bwtest::GameHarness;

// homeQuestions() compares a dialog's message with this text as a whole, so one changed character
// makes the count stay 0.
const char* const homeQuestion =
    "Are you sure you want to return to the main menu? Your current progress will be lost.";

// Each test gets a fresh game with the spa menu in a shown scene, taps at world positions and
// moves time on with step(). What a tap led to is read from the menu, the recorded dialogs and the
// recorded sounds.
class Menu : public ::testing::Test {
protected:
    void open(const config_menu::Attributes& attributes = {}) {
        auto scene = GameScene::create();
        auto root = Layer::create();
        root->setContentSize(G::visibleSize);
        menu = config_menu::createSpaMenu([this, attributes](MenuLayer& m) {
            // The scene made for going home is also kept in `home`, so a null `home` proves that
            // the menu never asked for one.
            m.homeSceneCreateFunc = [this] {
                home = GameScene::create();
                return home;
            };
            // The test's own attributes run last and can replace what was set above.
            if (attributes)
                attributes(m);
        });
        root->addChild(menu, 100);
        root->addToTouchResponders(menu);
        root->enableTouchDispatching(true);
        scene->addChild(root);
        bwtest::show(game, scene);
    }
    // Where the button is now, even in the middle of a slide; expanded() gives the place it has in
    // the open menu, wherever it is at the moment.
    eng::Vec2 buttonAt(int type) const {
        eng::Node* button = menu->getChildByTag(type);
        return menu->convertToWorldSpace(button->getPosition());
    }
    eng::Vec2 expanded(int type) const {
        return menu->convertToWorldSpace(menu->buttonPlaces.at(type).expandPosition);
    }
    size_t homeQuestions() const {
        size_t n = 0;
        for (const auto& d : game.bridge().dialogs)
            n += d.message == homeQuestion ? 1 : 0;
        return n;
    }
    // A button without a "selected" sprite counts as not selected. The type has to be the tag of a
    // ButtonLayer child.
    bool selectedShown(int type) const {
        auto* b = dynamic_cast<ButtonLayer*>(menu->getChildByTag(type));
        return b->getStateSprite("selected") && b->getStateSprite("selected")->isVisible();
    }

    // Declared first and so destroyed last: the menu and the home scene are released while the
    // game still exists.
    GameHarness game{{.flavour = G::Flavour::IOS}};
    std::shared_ptr<MenuLayer> menu;
    std::shared_ptr<GameScene> home;
};

TEST_F(Menu, RowButtonsCanBeHitOnlyWhenTheirSlideHasEnded) {
    open();
    game.tap(buttonAt(MenuLayer::typeMenu));
    game.step(0.25f); // the toggle's pulse, then the slide starts
    EXPECT_TRUE(menu->isExpanded);
    EXPECT_TRUE(selectedShown(MenuLayer::typeMenu));
    // Only 0.25 s have been stepped, so home is still on its way to this place. The same tap after
    // 0.85 s does bring up the question.
    game.tap(expanded(MenuLayer::typeHome));
    game.step(0.3f);
    EXPECT_EQ(homeQuestions(), 0u);
    game.step(0.3f);
    game.tap(expanded(MenuLayer::typeHome));
    game.step(0.3f);
    EXPECT_EQ(homeQuestions(), 1u);
}

TEST_F(Menu, ClosingRowButtonsCannotBeHitAndTheToggleTurnsBackAfterTheSlide) {
    open();
    // The argument does not mean "close": the menu is open at once, with no slide to wait for.
    menu->expandMenu(false);
    game.tap(buttonAt(MenuLayer::typeMenu));
    game.step(0.21f);
    EXPECT_FALSE(menu->isExpanded);
    // The taps go where the buttons stood when open. A hit on the sound button would flip the
    // mute, which is checked next.
    game.tap(expanded(MenuLayer::typeReset));
    game.tap(expanded(MenuLayer::typeSound));
    EXPECT_FALSE(G::isSoundMute);
    EXPECT_TRUE(selectedShown(MenuLayer::typeMenu));
    // The toggle still looks selected at 0.21 s and has turned back by 0.21 + 0.52 = 0.73 s.
    game.step(0.52f);
    EXPECT_FALSE(selectedShown(MenuLayer::typeMenu));
}

TEST_F(Menu, ToggleTakesNoSecondTapWithinSixTenthsOfASecond) {
    open();
    game.tap(buttonAt(MenuLayer::typeMenu));
    game.step(0.5f);
    // This tap comes 0.5 s after the first and is ignored, so the menu is still open at 0.8 s. The
    // next one, 0.8 s after the first, is taken and closes it.
    game.tap(buttonAt(MenuLayer::typeMenu));
    game.step(0.3f);
    EXPECT_TRUE(menu->isExpanded);
    game.tap(buttonAt(MenuLayer::typeMenu));
    game.step(0.3f);
    EXPECT_FALSE(menu->isExpanded);
}

TEST_F(Menu, ButtonClickedJustBeforeClosingStaysOutOfReach) {
    open();
    menu->expandMenu(false);
    game.bridge().alertAnswers = {"alertViewNo"};
    game.tap(expanded(MenuLayer::typeHome));
    game.tap(buttonAt(MenuLayer::typeMenu)); // closes while home waits out its interval
    // Long enough for both the slide and home's interval to end: the end of the interval must not
    // make the closed button touchable again.
    game.step(1.5f);
    ASSERT_FALSE(menu->isExpanded);
    auto* homeButton = dynamic_cast<Layer*>(menu->getChildByTag(MenuLayer::typeHome));
    const eng::Vec2 there = buttonAt(MenuLayer::typeHome);
    EXPECT_FALSE(homeButton->touchHit(there.x, there.y));
    game.tap(buttonAt(MenuLayer::typeMenu));
    game.step(0.3f);
    EXPECT_TRUE(menu->isExpanded);
    // Still the one question from the first tap, so the tap on the toggle did not reach the home
    // button.
    EXPECT_EQ(homeQuestions(), 1u);
}

TEST_F(Menu, SoundButtonSwitchesAndShowsTheMuteFromTheStart) {
    // Muted before the menu is made, so the selected look has to come from the current state and
    // not from a click.
    G::soundMute(true);
    open();
    EXPECT_TRUE(selectedShown(MenuLayer::typeSound));
    menu->expandMenu(false);
    game.tap(expanded(MenuLayer::typeSound));
    EXPECT_FALSE(G::isSoundMute);
    EXPECT_FALSE(selectedShown(MenuLayer::typeSound));
    EXPECT_FALSE(menu->isExpanded) << "the sound button closes the menu";
}

TEST_F(Menu, HomeThenCancelChangesNothing) {
    open();
    game.bridge().alertAnswers = {"alertViewNo"};
    menu->expandMenu(false);
    eng::Scene* before = game.scene();
    game.tap(expanded(MenuLayer::typeHome));
    game.step(1.0f);
    EXPECT_EQ(homeQuestions(), 1u);
    EXPECT_EQ(game.scene(), before);
    EXPECT_TRUE(menu->isExpanded);
    EXPECT_EQ(home, nullptr);
}

TEST_F(Menu, HomeThenYesPlaysTheFarewellThenLeadsHomeThroughTheLoadingScreen) {
    open([](MenuLayer& m) { m.delayGotoHome = [] { return 2.0f; }; });
    menu->expandMenu(false);
    game.tap(expanded(MenuLayer::typeHome));
    game.step(0.3f);
    ASSERT_EQ(game.audio().countEffect("sfx/sound effect/bubble.mp3"), 1u);
    EXPECT_TRUE(
        std::any_of(game.audio().events.begin(), game.audio().events.end(), [](const auto& e) {
            return e.file == "sfx/sound effect/bubble.mp3" && e.loop;
        }));
    eng::Scene* before = game.scene();
    // The scene still stands after 0.3 + 1.8 = 2.1 s and has changed by 2.3 s: the farewell's 2 s
    // do not start with the tap but more than 0.1 s later.
    game.step(1.8f);
    EXPECT_EQ(game.scene(), before);
    game.step(0.2f);
    EXPECT_NE(game.find({-1, scene_loading::tagBarFrame}), nullptr);
    EXPECT_TRUE(std::any_of(game.audio().events.begin(), game.audio().events.end(),
                            [](const auto& e) { return e.op == "fadeOutEffect"; }))
        << "the bubbles fade away as the spa is left";
    game.step(1.05f);
    EXPECT_EQ(game.adverts().count("showCrossPromotionInterstitial"), 1u);
}

TEST_F(Menu, TouchesThatHitNoButtonPassThrough) {
    open();
    int below = 0;
    auto under = Layer::create();
    under->setContentSize(G::visibleSize);
    under->setTouchPriority(-1);
    under->touchBeganHandler = [&below](Layer&, float, float) -> std::optional<bool> {
        ++below;
        return true;
    };
    bwtest::rootLayer(game)->addChild(under, 0);
    bwtest::rootLayer(game)->addToTouchResponders(under);
    game.tap(G::visibleCenter);
    game.tap(buttonAt(MenuLayer::typeMenu));
    // The tap on the empty centre reached the layer below, the one on the toggle did not: 1, not
    // 2.
    EXPECT_EQ(below, 1);
}

TEST(MenuPlacement, EachMenuKeepsItsOwnOffsets) {
    GameHarness game{{.flavour = G::Flavour::IOS, .frame = {2048, 1536}}};
    // The spa menu has to be made first: if its offsets were written to something shared, the
    // plain menu made after it would show 0 instead of 3.
    auto spaMenu = config_menu::createSpaMenu({});
    auto plain = MenuLayer::create();
    EXPECT_EQ(spaMenu->moreGameRightOffset.x, 0) << "the tablet's spa menu sits at the edge";
    EXPECT_EQ(plain->moreGameRightOffset.x, 3) << "a menu made afterwards keeps its own";
}

} // namespace
