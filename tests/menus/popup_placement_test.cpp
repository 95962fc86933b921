// Popups where the canvas starts above the screen's bottom edge (Android on a tablet or on a
// 960 x 640 phone, the desktop on a 1024 x 768 frame): dimmed and blocked over the whole
// screen, their panels at the screen's middle. Measured where they are drawn.
#include "engine/drawables.h"
#include "game/core/device_profile.h"
#include "game/menus/config_popup.h"
#include "game/ui/popup.h"
#include "tests/scenes/flow_helpers.h"
#include "tests/support/device_frames.h"
#include "tests/support/screen_geometry.h"

#include <gtest/gtest.h>

namespace {

class RaisedCanvasPopups : public testing::TestWithParam<bwtest::DeviceFrame> {
protected:
    void SetUp() override {
        ASSERT_GT(G::canvasOrigin.y, 0) << "the case must lift the canvas";
        root = game.runBareScene();
        root->setContentSize(G::visibleSize);
        root->enableTouchDispatching(true);
    }
    void remind() {
        popup = G::showPopup(
            [](std::function<void()> close) {
                return config_popup::createRemind(close, [](const std::string&) {});
            },
            *root, false);
        game.step(0.25f);
    }

    bwtest::GameHarness game{{.flavour = GetParam().flavour, .frame = GetParam().pixels}};
    LayerPtr root, popup;
};

TEST_P(RaisedCanvasPopups, DarkLayerDimsAndBlocksTheWholeScreen) {
    // A button in the band above the canvas, where the menu toggle and home stand.
    int taps = 0;
    auto button = Layer::create();
    button->setContentSize({80, 80});
    button->setPosition(G::visibleSize.width - 90, G::visibleSize.height - 90);
    button->tapHandler = [&taps](Layer&) { ++taps; };
    root->addChild(button);
    root->addToTouchResponders(button);
    remind();
    const eng::Rect visible = bwtest::visibleArea();
    const eng::Node* dark = nullptr;
    for (const auto& child : popup->getChildren())
        if (dynamic_cast<const eng::LayerColor*>(child.get()))
            dark = child.get();
    ASSERT_NE(dark, nullptr);
    const eng::Rect dimmed = bwtest::screenBox(*dark);
    EXPECT_LE(dimmed.getMinY(), visible.getMinY());
    EXPECT_GE(dimmed.getMaxY(), visible.getMaxY());
    EXPECT_LE(dimmed.getMinX(), visible.getMinX());
    EXPECT_GE(dimmed.getMaxX(), visible.getMaxX());
    game.tap(bwtest::centreOf(*button));
    EXPECT_EQ(taps, 0) << "the button above the canvas still answers under the popup";
}

TEST_P(RaisedCanvasPopups, RemindPanelSitsAtTheScreensMiddle) {
    remind();
    const eng::Rect panel = bwtest::screenBox(*popup->getChildByTag(1));
    EXPECT_NEAR(panel.getMidX(), G::visibleCenter.x, 1);
    EXPECT_NEAR(panel.getMidY(), G::visibleCenter.y, 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, RaisedCanvasPopups,
                         testing::Values(bwtest::DeviceFrame{G::Flavour::Android, {1136, 852}},
                                         bwtest::DeviceFrame{G::Flavour::Android, {960, 640}},
                                         bwtest::DeviceFrame{G::Flavour::Desktop, {960, 800}}),
                         bwtest::deviceFrameName);

} // namespace
