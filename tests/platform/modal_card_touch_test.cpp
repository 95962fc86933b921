// A dialog that comes up while a finger is down must not leave the screen under it waiting for
// that finger for ever: once the dialog is answered, the screen takes touches again.
#include "game/core/device_profile.h"
#include "game/core/game_scene.h"
#include "game/core/utils.h"
#include "game/menus/config_menu.h"
#include "game/ui/button_layer.h"
#include "platform/desktop_bridge.h"
#include "platform/modal_card.h"
#include "tests/scenes/flow_helpers.h"

#include <gtest/gtest.h>

namespace {

using bwtest::GameHarness;

// Runs the menu under a real modal card. The harness is declared before the layers, so it is built
// first and destroyed last, after the fixture has let go of its root and menu.
class ModalCardTouch : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests look for a ModalCard among the scene's children, so the dialogs must come from
        // the desktop bridge itself.
        Utils::setBackend(std::make_shared<platform::DesktopBridge>("", game.dataDir()));
        auto scene = GameScene::create();
        root = Layer::create();
        menu = config_menu::createSpaMenu(
            [](MenuLayer& m) { m.homeSceneCreateFunc = [] { return GameScene::create(); }; });
        root->addChild(menu, 100);
        root->addToTouchResponders(menu);
        root->enableTouchDispatching(true);
        scene->addChild(root);
        bwtest::show(game, scene);
    }
    // Looks among the scene's direct children on each call, so nullptr means that no card is up,
    // or that the last one has been answered.
    platform::ModalCard* card() const {
        for (const auto& child : game.scene()->getChildren())
            if (auto* c = dynamic_cast<platform::ModalCard*>(child.get()))
                return c;
        return nullptr;
    }
    // The world point of a spot on the card's panel.
    eng::Vec2 onPanel(eng::Vec2 local) { return card()->panel().convertToWorldSpace(local); }
    eng::Vec2 button(int type) const {
        return menu->convertToWorldSpace(menu->getChildByTag(type)->getPosition());
    }
    // Where the button rests once the menu is open, taken from the stored places and not from its
    // present position, which may still be moving.
    eng::Vec2 expanded(int type) const {
        return menu->convertToWorldSpace(menu->buttonPlaces.at(type).expandPosition);
    }

    GameHarness game{{.flavour = G::Flavour::IOS}};
    std::shared_ptr<Layer> root;
    std::shared_ptr<MenuLayer> menu;
};

TEST_F(ModalCardTouch, AFingerDownWhenTheHomeQuestionShowsLeavesTheMenuWorkingAfterCancel) {
    game.tap(button(MenuLayer::typeMenu));
    game.step(1);
    ASSERT_TRUE(menu->isExpanded);
    game.tap(expanded(MenuLayer::typeHome));
    const eng::Vec2 elsewhere = G::visibleOrigin + eng::Vec2{50, 50};
    // The card is not up yet at this moment, so the root layer receives the start of this touch.
    game.touch(eng::TouchPhase::Began, elsewhere); // mashing on
    game.step(0.3f);
    ASSERT_NE(card(), nullptr);
    // The finger is still down here, yet the root must already count the touch as over, because
    // the lift will go to the card.
    EXPECT_FALSE(root->touchHasBegan);
    game.touch(eng::TouchPhase::Ended, elsewhere);
    game.tap(onPanel({410, 200})); // the ✕, "Cancel"
    ASSERT_EQ(card(), nullptr);
    game.step(1.5f); // the toggle's own interval
    game.tap(button(MenuLayer::typeMenu));
    game.step(1);
    // The menu was open, so folding up proves that this tap reached it.
    EXPECT_FALSE(menu->isExpanded);
}

TEST_F(ModalCardTouch, AMessageBoxDuringAHeldTouchEndsThatTouchForTheScreen) {
    int pressed = 0, ended = 0;
    auto target = Layer::create();
    target->setContentSize({200, 200});
    target->setPosition(G::visibleOrigin);
    target->touchEndedHandler = [&](Layer&, float, float) { ++ended; };
    // Returning true claims the touch, which is what entitles the layer to an end call later.
    target->touchBeganHandler = [&](Layer&, float, float) -> std::optional<bool> {
        ++pressed;
        return true;
    };
    root->addChild(target);
    root->addToTouchResponders(target);
    const eng::Vec2 at = G::visibleOrigin + eng::Vec2{100, 100};
    game.touch(eng::TouchPhase::Began, at);
    Utils::sharedUtils()->messageBox("", "Photo Saved!", "OK", nullptr);
    EXPECT_EQ(ended, 1); // ended for the screen the moment the box took over
    // The rest of the held touch now belongs to the card. Had it reached the layer too, the final
    // count of ends would be 3 and not 2.
    game.touch(eng::TouchPhase::Moved, at);
    game.touch(eng::TouchPhase::Ended, at);
    game.tap(onPanel({280, 200})); // the ✓, "OK"
    ASSERT_EQ(card(), nullptr);
    // A fresh tap adds one press and one end, so both counters go from 1 to 2.
    game.tap(at);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(ended, 2);
}

} // namespace
