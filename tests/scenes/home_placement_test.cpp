// The title screen on every flavour and device class, measured where it is drawn: the cars
// stand below the title's words, which are part of the background picture.
#include "engine/image.h"
#include "engine/sprite.h"
#include "game/scenes/scene_home.h"
#include "game/ui/sprite_layer.h"
#include "tests/scenes/flow_helpers.h"
#include "tests/support/device_frames.h"
#include "tests/support/screen_geometry.h"

#include <gtest/gtest.h>

namespace {

class HomePlacement : public testing::TestWithParam<bwtest::DeviceFrame> {
protected:
    bwtest::GameHarness game{{.flavour = GetParam().flavour, .frame = GetParam().pixels}};
};

// The highest row of the picture with paint in it, counted from its top.
int firstPaintedRow(const eng::Image& picture) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.pixel(x, y)[3] > 32)
                return y;
    return picture.height;
}

TEST_P(HomePlacement, CarsStandBelowTheTitle) {
    bwtest::show(game, scene_home::create());
    game.step(0.5f);
    auto* root = dynamic_cast<SpriteLayer*>(bwtest::rootLayer(game));
    ASSERT_TRUE(root && root->getSprite());
    eng::Node* cars = nullptr;
    for (const auto& child : root->getChildren())
        if (eng::Node* art = child->getChildByTag(scene_home::tagPlayer1))
            cars = art;
    ASSERT_NE(cars, nullptr);
    const auto art = eng::Image::load(BW_ASSET_ROOT "/assets/iPhone/home/car.png");
    ASSERT_TRUE(art);
    const float artHeight = cars->getContentSize().height;
    const float carsTop =
        cars->convertToWorldSpace(
                {0, artHeight * (1 - float(firstPaintedRow(*art)) / float(art->height))})
            .y;
    // The background's title ends two thirds of the way up its picture.
    const eng::Sprite& background = *root->getSprite();
    const float titleBottom =
        background.convertToWorldSpace({0, background.getContentSize().height * 0.67f}).y;
    EXPECT_LT(carsTop, titleBottom);
}

// The play button stands in the gap the cars leave in the middle of their picture, clear of the
// blue car at its left and the yellow one at its right even at the widest of its squash.
TEST_P(HomePlacement, PlayButtonStandsBetweenTheCars) {
    bwtest::show(game, scene_home::create());
    game.step(0.5f);
    auto* root = dynamic_cast<SpriteLayer*>(bwtest::rootLayer(game));
    ASSERT_NE(root, nullptr);
    eng::Node* cars = nullptr;
    for (const auto& child : root->getChildren())
        if (eng::Node* art = child->getChildByTag(scene_home::tagPlayer1))
            cars = art;
    eng::Node* play = root->getChildByTag(scene_home::tagPlayButton);
    ASSERT_TRUE(cars && play);
    const auto art = eng::Image::load(BW_ASSET_ROOT "/assets/iPhone/home/car.png");
    ASSERT_TRUE(art);
    // The painted columns nearest the picture's middle on each side.
    auto painted = [&](int x) {
        for (int y = 0; y < art->height; ++y)
            if (art->pixel(x, y)[3] > 32)
                return true;
        return false;
    };
    int blueRight = art->width / 2, yellowLeft = art->width / 2;
    while (blueRight > 0 && !painted(blueRight))
        --blueRight;
    while (yellowLeft < art->width - 1 && !painted(yellowLeft))
        ++yellowLeft;
    const float scale = cars->getContentSize().width / float(art->width);
    const float gapLeft = cars->convertToWorldSpace({float(blueRight + 1) * scale, 0}).x;
    const float gapRight = cars->convertToWorldSpace({float(yellowLeft) * scale, 0}).x;
    // Every box the button takes through one whole squash.
    eng::Rect box = bwtest::screenBox(*play);
    for (int frame = 0; frame < 45; ++frame) {
        game.step(0.05f);
        box = box.unionWithRect(bwtest::screenBox(*play));
    }
    EXPECT_GE(box.getMinX(), gapLeft) << "over the blue car";
    EXPECT_LE(box.getMaxX(), gapRight) << "over the yellow car";
}

INSTANTIATE_TEST_SUITE_P(Devices, HomePlacement, testing::ValuesIn(bwtest::placementFrames()),
                         bwtest::deviceFrameName);

} // namespace
