// The menu builders: every screen's menu has the same buttons; the spa's backward button goes
// home and the show menu's popups leave the banner up.
#include "game/menus/config_menu.h"
#include "game/menus/menu_layer.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

namespace {

// Runs the four menu builders through one table and checks that each menu has the same child tags,
// that the attributes callback runs once, and that the banner flag matches the table. A second
// test follows the spa menu's backward button to the caller's home handler.
TEST(ConfigMenu, EveryBuilderMakesTheSameMenu) {
    bwtest::GameHarness game;
    const struct {
        const char* name;
        std::shared_ptr<MenuLayer> (*build)(const config_menu::Attributes&);
        bool hidesBanner;
    } builders[] = {{"spa", config_menu::createSpaMenu, true},
                    {"dress", config_menu::createDressMenu, true},
                    {"makeup", config_menu::createMakeupMenu, true},
                    {"show", config_menu::createShowMenu, false}};
    for (const auto& b : builders) {
        int attributed = 0;
        auto menu = b.build([&](MenuLayer&) { ++attributed; });
        // Checked straight after build() returns, so the callback has to run during the build.
        EXPECT_EQ(attributed, 1) << b.name;
        for (int type : {MenuLayer::typeMenu, MenuLayer::typeCheckList, MenuLayer::typeForward,
                         MenuLayer::typeHome, MenuLayer::typeSound, MenuLayer::typeReset,
                         MenuLayer::typeMorePage})
            EXPECT_NE(menu->getChildByTag(type), nullptr) << b.name << " " << type;
        EXPECT_EQ(menu->needHideBannerAdOnPopup, b.hidesBanner) << b.name;
    }
}

TEST(ConfigMenu, TheSpaMenusBackwardButtonGoesHome) {
    bwtest::GameHarness game;
    int home = 0;
    // Only onHome is set here. The builder itself must supply onBackward and lead it to this
    // handler.
    auto menu = config_menu::createSpaMenu([&](MenuLayer& m) { m.onHome = [&] { ++home; }; });
    ASSERT_TRUE(menu->onBackward);
    menu->onBackward();
    EXPECT_EQ(home, 1);
}

} // namespace
