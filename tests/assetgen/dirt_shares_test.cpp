#include "asset_tree.hpp"
#include "car_layout.hpp"
#include "shared/game_numbers.h"

#include <gtest/gtest.h>

namespace assetgen::test {
namespace {

std::string spa(int car, const std::string& file) {
    return "model/car" + std::to_string(car) + "/spa/" + file;
}

class DirtShares : public ::testing::TestWithParam<CarLayout> {};

// The game's progress rules start from these bases (the same numbers the game builds from).
const shared::DirtShares& gameBases(const CarLayout& car) {
    return shared::dirtShares.at(size_t(car.number - 1));
}

TEST_P(DirtShares, UntouchedLayersMeasureTheBasesOfTheirTools) {
    const CarLayout& car = GetParam();
    const shared::DirtShares& bases = gameBases(car);
    EXPECT_NEAR(clearShare(picture(spa(car.number, "mud.png"))), bases.mudClear, 0.003);
    EXPECT_NEAR(clearShare(picture(spa(car.number, "the wheels of dirt.png"))), bases.wheelsClear,
                0.003);
    EXPECT_NEAR(clearShare(picture(spa(car.number, "paint.png"))), bases.paintClear, 0.003);
}

TEST_P(DirtShares, FoamCoversWhatTheShowerWashesOff) {
    const CarLayout& car = GetParam();
    EXPECT_NEAR(1 - clearShare(picture(spa(car.number, "mud  foam.png"))),
                1 - gameBases(car).showerBase, 0.003);
}

TEST_P(DirtShares, WaxAndToothpasteLeaveRoomToFinishTheirTasks) {
    const CarLayout& car = GetParam();
    // The wax task ends with the coat nearly all on, so the coat is only a little more than its
    // span.
    const double coat = 1 - clearShare(picture(spa(car.number, "wax/2.png")));
    EXPECT_GT(coat, gameBases(car).waxSpan * 1.03);
    EXPECT_LT(coat, gameBases(car).waxSpan * 1.12);
    EXPECT_GT(1 - clearShare(picture(spa(car.number, "yellow teeth bubble.png"))), 0.45);
}

INSTANTIATE_TEST_SUITE_P(EachCar, DirtShares, ::testing::ValuesIn(cars), [](const auto& info) {
    return "car" + std::to_string(info.param.number);
});

} // namespace
} // namespace assetgen::test
