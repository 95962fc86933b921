// From a fresh start through the title screen, the loading screen and the two selections to
// the loading screen of a chosen spa, and back, in every flavour and device class.
#include "game/content/config_spa.h"
#include "game/core/play_state.h"
#include "game/menus/menu_layer.h"
#include "game/scenes/scene_characters.h"
#include "game/scenes/scene_characters2.h"
#include "game/scenes/scene_home.h"
#include "game/scenes/scene_loading.h"
#include "game/spa/spa_scene.h"
#include "tests/scenes/flow_helpers.h"

#include <gtest/gtest.h>

namespace {

using bwtest::GameHarness;

struct Screens {
    GameHarness& game;
    eng::Node* at(std::initializer_list<int> path) const { return game.find(path); }
    bool home() const { return at({-1, scene_home::tagPlayButton}) != nullptr; }
    bool loading() const { return at({-1, scene_loading::tagBarFrame}) != nullptr; }
    bool cars() const { return at({-1, scene_characters::tagCarLayer}) != nullptr; }
    bool scenes() const { return at({-1, scene_characters2::tagItemLayer}) != nullptr; }
    // Waits for the screen, up to `limit` seconds.
    bool reach(bool (Screens::*screen)() const, double limit) {
        return bwtest::stepUntil(
                   game, [&] { return (this->*screen)(); }, limit) >= 0;
    }
    void tapNode(std::initializer_list<int> path) { game.tap(bwtest::centreOf(*at(path))); }
};

TEST(GameFlow, TitleToTheChosenSpaInEveryFlavourAndDevice) {
    struct Case {
        G::Flavour flavour;
        eng::Size frame;
    };
    // Each flavour once and each device class once.
    for (auto [flavour, frame] :
         {Case{G::Flavour::Desktop, {960, 640}}, Case{G::Flavour::IOS, {2048, 1536}},
          Case{G::Flavour::Android, {1136, 640}}}) {
        SCOPED_TRACE(testing::Message() << G::flavourName(flavour) << " " << frame.width);
        GameHarness game{{.flavour = flavour, .frame = frame}};
        Screens s{game};
        ASSERT_TRUE(s.home());
        s.tapNode({-1, scene_home::tagPlayButton});
        ASSERT_TRUE(s.reach(&Screens::loading, 1.5));
        ASSERT_TRUE(s.reach(&Screens::cars, 6));
        s.tapNode({-1, scene_characters::tagCarLayer, scene_characters::tagFirstCar + 2});
        ASSERT_TRUE(s.reach(&Screens::scenes, 4));
        EXPECT_EQ(G::characterId, 3);
        game.step(0.25f); // the fade takes no touches
        s.tapNode({-1, scene_characters2::tagItemLayer, scene_characters2::tagFirstPicture + 1});
        ASSERT_TRUE(s.reach(&Screens::loading, 4));
        EXPECT_EQ(G::sceneId, 2);
        EXPECT_TRUE(eng::Director::getInstance().getUserDefaults().getBoolForKey("3-2"));
        // The spa comes after loading and the advert wait.
        EXPECT_TRUE(s.reach(&Screens::loading, 0.1));
        EXPECT_GE(bwtest::stepUntil(
                      game, [&] { return !s.loading(); }, 6),
                  0);
        EXPECT_FALSE(game.adverts().calls.empty() && flavour != G::Flavour::Desktop);
    }
}

// The spa's menu: its home button, once confirmed, leads back to the title screen.
TEST(GameFlow, SpaMenuLeadsHome) {
    GameHarness game{{.flavour = G::Flavour::IOS}};
    m_retried = true;
    Screens s{game};
    G::characterId = 2;
    G::sceneId = 4;
    bwtest::show(game, scene_loading::create(
                           std::nullopt, std::nullopt, std::nullopt,
                           [] { return scene_spa::create(2, 4); }, ""));
    ASSERT_GE(bwtest::stepUntil(
                  game, [&] { return !s.loading(); }, 3),
              0);
    MenuLayer* menu = nullptr;
    for (const auto& child : bwtest::rootLayer(game)->getChildren())
        if (auto* m = dynamic_cast<MenuLayer*>(child.get()))
            menu = m;
    ASSERT_NE(menu, nullptr);
    // The car's story opens the spa and closes by itself.
    Layer* root = bwtest::rootLayer(game);
    game.step(1);
    ASSERT_GE(bwtest::stepUntil(
                  game, [root] { return !root->getChildByTag(config_spa::DARK_LAYER_TAG); }, 15),
              0);
    const auto world = [menu](eng::Vec2 p) { return menu->convertToWorldSpace(p); };
    game.tap(world(menu->getChildByTag(MenuLayer::typeMenu)->getPosition()));
    game.step(0.6f);
    ASSERT_TRUE(menu->isExpanded);
    game.tap(world(menu->buttonPlaces.at(MenuLayer::typeHome).expandPosition));
    ASSERT_TRUE(s.reach(&Screens::loading, 3));
    EXPECT_TRUE(s.reach(&Screens::home, 4));
}

TEST(GameFlow, BackButtonsLeadFromTheScenesToTheCarsAndHome) {
    GameHarness game{{.flavour = G::Flavour::IOS}};
    Screens s{game};
    bwtest::show(game, scene_characters2::create());
    s.tapNode({-1, scene_characters2::tagBackButton});
    ASSERT_TRUE(s.reach(&Screens::cars, 1.5));
    game.step(0.5f);
    s.tapNode({-1, scene_characters::tagBackButton});
    ASSERT_TRUE(s.reach(&Screens::home, 1.5));
    EXPECT_EQ(game.adverts().count("showNewsBlast"), 0u);
}

} // namespace
