#include "asset_tree.hpp"
#include "car_layout.hpp"

#include <gtest/gtest.h>

namespace assetgen::test {
namespace {

std::string spa(int car, const std::string& file) {
    return "model/car" + std::to_string(car) + "/spa/" + file;
}

class DirtShares : public ::testing::TestWithParam<CarLayout> {};

TEST_P(DirtShares, UntouchedLayersMeasureTheBasesOfTheirTools) {
    const CarLayout& car = GetParam();
    EXPECT_NEAR(clearShare(picture(spa(car.number, "mud.png"))), car.shares.mudClear, 0.003);
    EXPECT_NEAR(clearShare(picture(spa(car.number, "the wheels of dirt.png"))),
                car.shares.wheelsClear, 0.003);
    EXPECT_NEAR(clearShare(picture(spa(car.number, "paint.png"))), car.shares.paintClear, 0.003);
}

TEST_P(DirtShares, FoamCoversWhatTheShowerWashesOff) {
    const CarLayout& car = GetParam();
    EXPECT_NEAR(1 - clearShare(picture(spa(car.number, "mud  foam.png"))),
                1 - car.shares.showerBase, 0.003);
}

TEST_P(DirtShares, WaxAndToothpasteLeaveRoomToFinishTheirTasks) {
    const CarLayout& car = GetParam();
    EXPECT_GT(1 - clearShare(picture(spa(car.number, "wax/2.png"))), car.shares.waxSpan + 0.15);
    EXPECT_GT(1 - clearShare(picture(spa(car.number, "yellow teeth bubble.png"))), 0.45);
}

INSTANTIATE_TEST_SUITE_P(EachCar, DirtShares, ::testing::ValuesIn(cars), [](const auto& info) {
    return "car" + std::to_string(info.param.number);
});

} // namespace
} // namespace assetgen::test
