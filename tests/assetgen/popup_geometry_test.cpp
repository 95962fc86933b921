// Popup art fits where the game puts things on it: the save-picture frame's window is the
// reduced snapshot less a rim, and the reminder's buttons stand centred on their panel.
#include "asset_tree.hpp"
#include "devices.hpp"

#include <gtest/gtest.h>

namespace assetgen::test {
namespace {

class ShareFrameGeometry : public ::testing::TestWithParam<Device> {};

// The frame's four bands, put together as the game lays them: the top and bottom ones across the
// whole width, the sides between them.
struct Frame {
    Canvas top, bottom, left, right;
    int width() const { return top.width(); }
    int height() const { return top.height() + left.height() + bottom.height(); }
};

int frameAlphaAt(const Frame& f, double x, double y) {
    const double low = f.bottom.height(), high = low + f.left.height();
    if (y < low)
        return alphaAt(f.bottom, x, y);
    if (y >= high)
        return alphaAt(f.top, x, y - high);
    if (x < f.left.width())
        return alphaAt(f.left, x, y - low);
    const double rightFrom = f.width() - f.right.width();
    return x >= rightFrom ? alphaAt(f.right, x - rightFrom, y - low) : 0;
}

TEST_P(ShareFrameGeometry, WindowMatchesTheReducedSnapshot) {
    const Device& d = GetParam();
    const std::string name = std::string("menu/share/") + d.suffix + "-";
    const Frame frame{picture(name + "top.png"), picture(name + "bottom.png"),
                      picture(name + "left.png"), picture(name + "right.png")};
    ASSERT_EQ(frame.width(), d.width);
    ASSERT_EQ(frame.height(), d.height);
    ASSERT_EQ(frame.bottom.width(), d.width);
    ASSERT_EQ(frame.right.height(), frame.left.height());
    // The popup's reductions of the snapshot, by device class.
    const double scale = d.width == 1136 ? 0.7453125 : 0.84375;
    const double w = d.width * scale, h = d.height * scale;
    const double left = (d.width - w) / 2, right = left + w;
    const double bottom = (d.height - h) / 2, top = bottom + h;
    const double cx = d.width / 2.0, cy = d.height / 2.0;
    EXPECT_EQ(frameAlphaAt(frame, cx, cy), 0);
    // Just outside the picture's edges the frame is solid...
    for (const auto& [x, y] : {std::pair{left - 3, cy}, std::pair{right + 3, cy},
                               std::pair{cx, bottom - 3}, std::pair{cx, top + 3}}) {
        EXPECT_EQ(frameAlphaAt(frame, x, y), 255) << d.suffix << " at " << x << "," << y;
    }
    // ...and a little inside them the picture shows.
    for (const auto& [x, y] : {std::pair{left + 14, cy}, std::pair{right - 14, cy},
                               std::pair{cx, bottom + 14}, std::pair{cx, top - 14}}) {
        EXPECT_EQ(frameAlphaAt(frame, x, y), 0) << d.suffix << " at " << x << "," << y;
    }
}

TEST(RemindPanelGeometry, ButtonsStandCentredBelowTheQuestion) {
    const Canvas panel = picture("menu/remind/bg.png");
    const Canvas no = picture("menu/remind/3.png");
    const Canvas yes = picture("menu/remind/2.png");
    // The game's corners of the two buttons on the panel.
    const double noLeft = 181, yesRight = 437 + yes.width(), bottom = 180;
    EXPECT_NEAR(noLeft, panel.width() - yesRight, 2) << "the pair is off-centre";
    EXPECT_LT(bottom + no.height(), panel.height() - 60) << "no room above for the question";
    // No letter of the question lies in the buttons' band: the letters are blue and green, the
    // panel between the buttons is cream all the way.
    cairo_surface_flush(panel.surface());
    const unsigned char* data = cairo_image_surface_get_data(panel.surface());
    const int stride = cairo_image_surface_get_stride(panel.surface());
    for (int y = static_cast<int>(bottom); y < bottom + no.height(); ++y) {
        const int row = panel.height() - 1 - y;
        for (int x = 40; x < panel.width() - 40; ++x) {
            const auto pixel = reinterpret_cast<const std::uint32_t*>(data + row * stride)[x];
            ASSERT_GT((pixel >> 16) & 0xff, 150u) << "a letter at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, ShareFrameGeometry, ::testing::ValuesIn(devices),
                         [](const auto& info) { return std::string(info.param.suffix); });

} // namespace
} // namespace assetgen::test
