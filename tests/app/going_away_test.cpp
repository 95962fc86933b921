// A trip away from the game (another app, the home button, a minimised or unfocused window)
// with a finger down: the finger's lift happens where the game cannot see it. Whatever held
// the touch lets go of it when the game goes, and every screen answers when it comes back.
#include "engine/director.h"
#include "game/core/device_profile.h"
#include "game/core/run_settings.h"
#include "game/menus/parent_gate.h"
#include "game/ui/tool_layer.h"
#include "tests/scenes/flow_helpers.h"
#include "tests/ui/ui_fixture.h"

#include <gtest/gtest.h>

namespace {

using bwtest::GameHarness;
using eng::TouchPhase;

class GoingAway : public ::testing::TestWithParam<G::Flavour> {
protected:
    GameHarness game{{.flavour = GetParam()}};
};

// Lifted while away, or never lifted where the game could see it (a window's button let go
// outside it): the game hears nothing either way.
enum class Lift { WhileAway, Unseen };

TEST_P(GoingAway, AHeldToolGoesHomeAndTheScreenAnswersAfterTheReturn) {
    for (Lift lift : {Lift::WhileAway, Lift::Unseen}) {
        SCOPED_TRACE(lift == Lift::WhileAway ? "lifted while away" : "lift unseen");
        auto root = game.runBareScene();
        root->enableTouchDispatching(true);
        auto tool = ToolLayer::create(UiTest::picture(100, 100));
        const eng::Vec2 home = G::visibleOrigin + eng::Vec2{300, 300};
        tool->setPosition(home);
        root->addChild(tool, 5);
        root->addToTouchResponders(tool);
        int presses = 0;
        tool->touchBeganHandler = [&](Layer&, float, float) -> std::optional<bool> {
            ++presses;
            return true;
        };
        game.touch(TouchPhase::Began, home);
        game.touch(TouchPhase::Moved, home + eng::Vec2{200, 50});
        game.goAway();
        if (lift == Lift::WhileAway)
            game.touch(TouchPhase::Ended, home + eng::Vec2{200, 50});
        game.comeBack();
        game.step(1); // the resume cover comes and goes on Android
        EXPECT_EQ(tool->getPosition(), home);
        EXPECT_NE(tool->getTouchPriority(), MAX_TOUCH_PRIORITY);
        // The pointer moving with no button down moves nothing.
        game.touch(TouchPhase::Moved, home + eng::Vec2{100, 100});
        EXPECT_EQ(tool->getPosition(), home);
        game.tap(home);
        EXPECT_EQ(presses, 2) << "the next press takes the tool again";
    }
}

TEST_P(GoingAway, TheGrownUpsGateLetsGoOfItsHoldAndStillPassesAFullOne) {
    game.runBareScene()->enableTouchDispatching(true);
    int passed = 0;
    G::runSettings().parentGate = true;
    parent_gate::guard([&] { ++passed; });
    game.step(1.0f / 60);
    auto* gate =
        dynamic_cast<parent_gate::Gate*>(game.scene()->getChildByTag(parent_gate::tagGate));
    ASSERT_NE(gate, nullptr);
    const eng::Rect box = gate->holdBox();
    const eng::Vec2 at = box.origin + eng::Vec2{box.size.width / 2, box.size.height / 2};
    game.touch(TouchPhase::Began, at);
    game.step(1);
    game.goAway();
    game.comeBack();
    game.step(4); // nobody holds the button any more
    EXPECT_EQ(passed, 0);
    EXPECT_EQ(gate->litBeads(), 0);
    game.touch(TouchPhase::Began, at);
    game.step(3.1f);
    EXPECT_EQ(passed, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryFlavour, GoingAway,
                         ::testing::Values(G::Flavour::Desktop, G::Flavour::IOS,
                                           G::Flavour::Android),
                         [](const auto& info) { return std::string(G::flavourName(info.param)); });

} // namespace
