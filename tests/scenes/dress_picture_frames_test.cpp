// The saved picture shows the whole stage on every device, also where the canvas starts above
// the screen's bottom edge (Android on a tablet): no dark band, nothing of the stage cut.
#include "engine/image.h"
#include "game/menus/config_popup.h"
#include "tests/scenes/dress_fixture.h"
#include "tests/support/device_frames.h"

#include <gtest/gtest.h>

namespace {

class DressPictureFrames : public testing::TestWithParam<bwtest::DeviceFrame> {
protected:
    bwtest::GameHarness game{{.flavour = GetParam().flavour, .frame = GetParam().pixels}};
};

// The mean brightness of one row of the picture.
int rowBrightness(const eng::Image& picture, int y) {
    long sum = 0;
    for (int x = 0; x < picture.width; ++x) {
        const uint8_t* p = picture.pixel(x, y);
        sum += (p[0] + p[1] + p[2]) / 3;
    }
    return int(sum / picture.width);
}

TEST_P(DressPictureFrames, SavedPictureIsStageFromEdgeToEdge) {
    G::characterId = 1;
    bwtest::show(game, scene_dress::create());
    game.step(scene_dress::touchesOffSeconds + 0.1f);
    auto* panel = dynamic_cast<DressBench*>(game.find({-1, scene_dress::tagPanel}));
    ASSERT_TRUE(panel && panel->savePictureHandler);
    panel->savePictureHandler();
    game.step(0.5f);
    eng::Node* popup = nullptr;
    for (const auto& child : bwtest::rootLayer(game)->getChildren())
        if (child->getChildByTag(config_popup::tagSaveButton))
            popup = child.get();
    ASSERT_NE(popup, nullptr);
    game.tap(bwtest::centreOf(*popup->getChildByTag(config_popup::tagSaveButton)));
    game.step(0.5f);
    const auto saved = eng::Image::load(game.dataDir() + "/screenshot.jpg");
    ASSERT_TRUE(saved);
    // The stage's background is bright paint everywhere, its floor included.
    for (int y : {2, saved->height / 8, saved->height / 2, saved->height - 3})
        EXPECT_GT(rowBrightness(*saved, y), 40) << "row " << y << " of " << saved->height;
}

INSTANTIATE_TEST_SUITE_P(Devices, DressPictureFrames, testing::ValuesIn(bwtest::placementFrames()),
                         bwtest::deviceFrameName);

} // namespace
