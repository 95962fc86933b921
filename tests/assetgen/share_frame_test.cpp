// The save-picture frame fits the reduced snapshot the popup shows in it: the frame covers the
// picture's edges, so the scene behind never peeks through, and hides no more than a rim.
#include "asset_tree.hpp"
#include "devices.hpp"

#include <gtest/gtest.h>

namespace assetgen::test {
namespace {

class ShareFrameGeometry : public ::testing::TestWithParam<Device> {};

TEST_P(ShareFrameGeometry, WindowMatchesTheReducedSnapshot) {
    const Device& d = GetParam();
    const Canvas frame = picture(std::string("menu/share/") + d.suffix + ".png");
    ASSERT_EQ(frame.width(), d.width);
    ASSERT_EQ(frame.height(), d.height);
    // The popup's reductions of the snapshot, by device class.
    const double scale = d.width == 1136 ? 0.7453125 : 0.84375;
    const double w = d.width * scale, h = d.height * scale;
    const double left = (d.width - w) / 2, right = left + w;
    const double bottom = (d.height - h) / 2, top = bottom + h;
    const double cx = d.width / 2.0, cy = d.height / 2.0;
    EXPECT_EQ(alphaAt(frame, cx, cy), 0);
    // Just outside the picture's edges the frame is solid...
    for (const auto& [x, y] : {std::pair{left - 3, cy}, std::pair{right + 3, cy},
                               std::pair{cx, bottom - 3}, std::pair{cx, top + 3}}) {
        EXPECT_EQ(alphaAt(frame, x, y), 255) << d.suffix << " at " << x << "," << y;
    }
    // ...and a little inside them the picture shows.
    for (const auto& [x, y] : {std::pair{left + 14, cy}, std::pair{right - 14, cy},
                               std::pair{cx, bottom + 14}, std::pair{cx, top - 14}}) {
        EXPECT_EQ(alphaAt(frame, x, y), 0) << d.suffix << " at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, ShareFrameGeometry, ::testing::ValuesIn(devices),
                         [](const auto& info) { return std::string(info.param.suffix); });

} // namespace
} // namespace assetgen::test
