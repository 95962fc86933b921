// The scripted child taking over a game another child left half-way: from whatever screen is
// up, and from a spa with some tasks ticked and the other toolbox out, it finishes the spa and
// the dress-up and reaches the title screen.
#include "engine/director.h"
#include "game/autoplay/player.h"
#include "game/menus/menu_layer.h"
#include "game/spa/spa_scene.h"
#include "game/ui/check_list.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using autoplay::Player;

struct Case {
    const char* leftAt; // the first child's moment at which the second takes over
    G::Flavour flavour;
    eng::Size frame;
    // The spa menu's button the first child taps last, leaving its card up (0: none).
    int leftOpen = 0;
    // The program's own cards for questions, which wait for a touch.
    bool programServices = false;
};

// Steps frame by frame until the player has finished or `seconds` of game time have passed.
void playFor(bwtest::GameHarness& game, Player& player, double seconds) {
    const double end = eng::Director::getInstance().now() + seconds;
    while (!player.finished() && eng::Director::getInstance().now() < end) {
        game.step(1.0f / 30, 1.0f / 30);
        player.tick();
    }
}

class TakeOver : public ::testing::TestWithParam<Case> {};

TEST_P(TakeOver, TheScriptedChildFinishesTheVisitFromWhereItWasLeft) {
    const Case c = GetParam();
    bwtest::GameHarness game(
        {.flavour = c.flavour, .frame = c.frame, .programServices = c.programServices});
    ASSERT_TRUE(game.startedOk());
    const autoplay::Plan plan{.spaCar = 3, .spaSetting = 2, .dressCar = 1};
    {
        // The first child plays the planned visit up to the moment and walks away.
        Player first(plan);
        bool left = false;
        first.onMoment = [&](const std::string& m) { left = left || m == c.leftAt; };
        const double end = eng::Director::getInstance().now() + 300;
        while (!left && !first.finished() && eng::Director::getInstance().now() < end) {
            game.step(1.0f / 30, 1.0f / 30);
            first.tick();
        }
        ASSERT_TRUE(left) << "the first child never reached " << c.leftAt;
        first.lift();
    }
    if (c.leftOpen) {
        SpaScene* spa = autoplay::spaRoot();
        ASSERT_NE(spa, nullptr);
        eng::Node* button = spa->menu->getChildByTag(c.leftOpen);
        game.tap(spa->menu->convertToWorldSpace(button->getPosition()));
        game.step(0.5f);
    }
    Player second(plan, Player::Start::WhereItIs);
    std::vector<std::string> moments;
    second.onMoment = [&](const std::string& m) { moments.push_back(m); };
    playFor(game, second, 400);
    ASSERT_TRUE(second.finished());
    EXPECT_EQ(second.failure(), "");
    EXPECT_EQ(autoplay::currentScreen(), autoplay::Screen::Home);
    for (const char* m : {"twelve marks", "saved picture", "home"})
        EXPECT_NE(std::find(moments.begin(), moments.end(), m), moments.end()) << m;
    // Nothing the first child did is thrown away: no play area is left and played again.
    const std::vector<autoplay::Screen>& seen = second.screensSeen();
    for (autoplay::Screen area : {autoplay::Screen::Spa, autoplay::Screen::Dress})
        EXPECT_EQ(std::count(seen.begin(), seen.end(), area), 1) << autoplay::screenName(area);
}

// From the title, from each selection screen, from a spa at its start, from one half done with
// the second toolbox out, and from a dressed car; and from a spa with the check list or the
// forward question left over it, or with the menu left open, its Home button over the play
// area asking a question that waits for an answer; and from the dress-up with the program's
// "Photo Saved!" card still up.
std::vector<Case> cases() {
    std::vector<Case> all;
    for (const char* moment : {"title", "cars", "dirty car", "half clean", "dressed car"})
        all.push_back({moment, G::Flavour::Desktop, {1136, 640}});
    all.push_back({"half clean", G::Flavour::IOS, {2048, 1536}});
    all.push_back({"dirty car", G::Flavour::Android, {960, 640}});
    all.push_back({"dirty car", G::Flavour::Desktop, {1136, 640}, MenuLayer::typeCheckList});
    all.push_back({"half clean", G::Flavour::IOS, {960, 640}, MenuLayer::typeForward});
    all.push_back({"half clean", G::Flavour::IOS, {1136, 640}, MenuLayer::typeMenu, true});
    all.push_back({"saved picture", G::Flavour::Desktop, {1136, 640}, 0, true});
    return all;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = std::string(G::flavourName(info.param.flavour)) + "_" +
                       std::to_string(int(info.param.frame.width)) + "_after_" + info.param.leftAt;
    if (info.param.leftOpen == MenuLayer::typeCheckList)
        name += "_with_the_check_list_up";
    else if (info.param.leftOpen == MenuLayer::typeForward)
        name += "_with_the_forward_question_up";
    else if (info.param.leftOpen == MenuLayer::typeMenu)
        name += "_with_the_menu_open";
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(FromWhereTheOtherChildLeft, TakeOver, ::testing::ValuesIn(cases()),
                         caseName);

} // namespace
