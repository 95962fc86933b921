// The two selection screens on every flavour and device class, measured where they are drawn:
// every car and every picture shows whole on the screen, and the car selection's ribbon
// stands under its stars in the screen's middle.
#include "game/core/device_profile.h"
#include "game/scenes/scene_characters.h"
#include "game/scenes/scene_characters2.h"
#include "tests/scenes/flow_helpers.h"
#include "tests/support/device_frames.h"
#include "tests/support/screen_geometry.h"

#include <gtest/gtest.h>

namespace {

// Measures both selection screens as drawn, once for each device frame in the parameter list. Each
// test shows a screen, lets it run for two seconds and compares the nodes' screen boxes with the
// visible area or with each other. The harness is built from the test's parameter, so flavour and
// frame size are in place before a scene is made. Y grows upwards in these boxes, so a larger
// minimum Y means higher on the screen.
class SelectionPlacement : public testing::TestWithParam<bwtest::DeviceFrame> {
protected:
    // Takes the node's whole box, so a picture with only its edge cut off fails too.
    static bool wholeOnScreen(const eng::Node& node) {
        return bwtest::liesInside(bwtest::screenBox(node), bwtest::visibleArea());
    }
    bwtest::GameHarness game{{.flavour = GetParam().flavour, .frame = GetParam().pixels}};
};

TEST_P(SelectionPlacement, CarsShowWholeAndTheRibbonStandsUnderItsStars) {
    bwtest::show(game, scene_characters::create());
    game.step(2);
    for (int car = 1; car <= 4; ++car) {
        eng::Node* button =
            game.find({-1, scene_characters::tagCarLayer, scene_characters::tagFirstCar + car - 1});
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(wholeOnScreen(*button)) << "car " << car;
    }
    eng::Node* stars = game.find({-1, scene_characters::tagCarLayer, scene_characters::tagTitleA});
    eng::Node* ribbon = game.find({-1, scene_characters::tagCarLayer, scene_characters::tagTitle});
    ASSERT_TRUE(stars && ribbon);
    const eng::Rect starsBox = bwtest::screenBox(*stars), ribbonBox = bwtest::screenBox(*ribbon);
    EXPECT_NEAR(ribbonBox.getMidX(), starsBox.getMidX(), 1);
    // Checked besides the stars, since ribbon and stars could be shifted off the middle together
    // and still line up.
    EXPECT_NEAR(ribbonBox.getMidX(), G::visibleCenter.x, 1);
    // Compares with the ribbon's middle, not its top, so the stars may dip into the ribbon's upper
    // half.
    EXPECT_GT(starsBox.getMinY(), ribbonBox.getMidY()) << "the stars stand above the ribbon";
}

// The cars hop about, so a car's row of flowers may meet the car below it: there the row is
// drawn above that car, never hidden under its cab.
TEST_P(SelectionPlacement, EveryCarsFlowersShowAboveTheOtherCars) {
    bwtest::show(game, scene_characters::create());
    game.step(2);
    for (int car = 1; car <= 4; ++car) {
        eng::Node* button =
            game.find({-1, scene_characters::tagCarLayer, scene_characters::tagFirstCar + car - 1});
        ASSERT_NE(button, nullptr);
        // The row is a child of its car's button, so the button's z order stands for the row's in
        // the comparison below.
        eng::Node* row = button->getChildByTag(scene_characters::tagMarksRow);
        ASSERT_NE(row, nullptr);
        // Starts from the first flower's box, so the union spans flowers and nothing else; the row
        // must hold at least one.
        eng::Rect flowers = bwtest::screenBox(*row->getChildren().front());
        for (const auto& flower : row->getChildren())
            flowers = flowers.unionWithRect(bwtest::screenBox(*flower));
        for (int other = 1; other <= 4; ++other) {
            eng::Node* neighbour = game.find(
                {-1, scene_characters::tagCarLayer, scene_characters::tagFirstCar + other - 1});
            // Draw order matters only where the boxes meet, so a car clear of the flowers may be
            // drawn in any order.
            if (other == car || !bwtest::screenBox(*neighbour).intersectsRect(flowers))
                continue;
            // A higher z order is drawn later; at equal z the higher car number counts as later.
            // With cars 1 and 2 at the same z, car 2 would cover the flowers of car 1 where they
            // meet.
            const bool drawnLater =
                neighbour->getLocalZOrder() > button->getLocalZOrder() ||
                (neighbour->getLocalZOrder() == button->getLocalZOrder() && other > car);
            EXPECT_FALSE(drawnLater) << "car " << car << "'s flowers lie under car " << other;
        }
    }
}

TEST_P(SelectionPlacement, ScenePicturesShowWholeClearOfTheBackButton) {
    bwtest::show(game, scene_characters2::create());
    game.step(2);
    eng::Node* back = game.find({-1, scene_characters2::tagBackButton});
    ASSERT_NE(back, nullptr);
    const eng::Rect backBox = bwtest::screenBox(*back);
    for (int picture = 1; picture <= 5; ++picture) {
        eng::Node* button = game.find({-1, scene_characters2::tagItemLayer,
                                       scene_characters2::tagFirstPicture + picture - 1});
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(wholeOnScreen(*button)) << "picture " << picture;
        const eng::Rect box = bwtest::screenBox(*button);
        // Clear means wholly to the right of the back button, wholly below it or wholly above it.
        // Edges may touch: with the button ending at x = 100, a picture starting at 100 passes.
        // Overlap in one direction alone is allowed, as for a picture straight above the button.
        const bool clear = box.getMinX() >= backBox.getMaxX() ||
                           box.getMaxY() <= backBox.getMinY() || box.getMinY() >= backBox.getMaxY();
        EXPECT_TRUE(clear) << "picture " << picture << " lies under the back button";
    }
}

// Runs every test above once per placement frame and names each run after its device, so a failure
// tells which screen shape broke.
INSTANTIATE_TEST_SUITE_P(Devices, SelectionPlacement, testing::ValuesIn(bwtest::placementFrames()),
                         bwtest::deviceFrameName);

} // namespace
