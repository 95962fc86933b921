// The demo's contact sheet: frames shrunk into rows in reading order.
#include "game/autoplay/contact_sheet.h"

#include <gtest/gtest.h>

namespace {

eng::Image filled(int w, int h, uint8_t red) {
    eng::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.pixel(x, y);
            p[0] = red;
            p[3] = 255;
        }
    return image;
}

TEST(ContactSheet, FramesSitInRowsInReadingOrder) {
    const std::vector<eng::Image> frames = {
        filled(200, 100, 10), filled(200, 100, 20), filled(200, 100, 30), {}, filled(100, 100, 40)};
    const eng::Image sheet = autoplay::contactSheet(frames, 2, 50);
    // Two columns of 50 with 8-pixel gaps; rows 25 and 50 high (the square frame is taller).
    ASSERT_EQ(sheet.width, 8 + 2 * 58);
    ASSERT_EQ(sheet.height, 8 + 25 + 8 + 50 + 8);
    EXPECT_EQ(sheet.pixel(8 + 25, 8 + 12)[0], 10);
    EXPECT_EQ(sheet.pixel(66 + 25, 8 + 12)[0], 20);
    EXPECT_EQ(sheet.pixel(8 + 25, 41 + 12)[0], 30);
    // The empty frame is left out, so the fourth cell holds the last frame.
    EXPECT_EQ(sheet.pixel(66 + 25, 41 + 40)[0], 40);
}

TEST(ContactSheet, ShrinkingAveragesThePixelsCovered) {
    eng::Image stripes(4, 2);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            stripes.pixel(x, y)[0] = x % 2 ? 200 : 0;
    const eng::Image half = autoplay::resized(stripes, 2);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.pixel(0, 0)[0], 100);
    EXPECT_TRUE(autoplay::contactSheet({}).empty());
}

} // namespace
