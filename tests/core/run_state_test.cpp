// A second game in the same process starts from the load values, whatever the first one left.
#include "game/core/app_state.h"
#include "game/core/device_profile.h"
#include "game/scenes/scene_characters.h"
#include "game/ui/button_layer.h"
#include "game/ui/layer.h"
#include "tests/scenes/flow_helpers.h"

#include <gtest/gtest.h>

namespace {

TEST(RunState, ANewGameForgetsWhatTheLastOneLeft) {
    {
        bwtest::GameHarness first{{.flavour = G::Flavour::IOS, .frame = {2048, 1536}}};
        // The car selection leaves its click sound set for the buttons after it.
        bwtest::show(first, scene_characters::create());
        first.step(0.5f);
        G::characterId = 3;
        G::sceneId = 5;
        G::isSoundMute = true;
        G::isBackground = true;
        G::adHasShown = true;
        m_retried = true;
        Layer::setGlobalTouchIntercepted(true);
        ASSERT_TRUE(G::returnHome);
        ASSERT_FALSE(ButtonLayer::getDefaultTouchSound().empty());
    }
    G::resetRunState();
    EXPECT_EQ(G::characterId, 1);
    EXPECT_EQ(G::sceneId, 1);
    EXPECT_FALSE(G::returnHome);
    EXPECT_FALSE(G::isSoundMute);
    EXPECT_FALSE(G::isBackground);
    EXPECT_FALSE(G::adHasShown);
    EXPECT_FALSE(m_retried);
    EXPECT_FALSE(Layer::isGlobalTouchIntercepted());
    EXPECT_TRUE(ButtonLayer::getDefaultTouchSound().empty());
    EXPECT_FALSE(G::isIPAD);
    EXPECT_EQ(G::canvasSize.width, 0);
    EXPECT_FALSE(G::appConfig);
    EXPECT_FALSE(G::onApplicationDidFinishLaunching);
}

} // namespace
