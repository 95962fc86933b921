// A new picture is transparent black, whatever its memory held before: canvases and frames
// start from it without clearing it themselves.
#include "engine/image.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool allZero(const eng::Image& image) {
    return std::all_of(image.rgba.begin(), image.rgba.end(), [](uint8_t b) { return b == 0; });
}

struct Shape {
    int width, height;
};

class NewImage : public testing::TestWithParam<Shape> {};

TEST_P(NewImage, IsTransparentBlackEvenWhereAnEarlierPictureWasPainted) {
    const Shape s = GetParam();
    for (int round = 0; round < 3; ++round) {
        eng::Image image(s.width, s.height);
        ASSERT_EQ(image.rgba.size(), size_t(s.width) * size_t(s.height) * 4);
        EXPECT_TRUE(allZero(image)) << "round " << round;
        // Paint it all, so a later picture of the same size may be given this memory again.
        std::fill(image.rgba.begin(), image.rgba.end(), uint8_t(0xA7));
    }
}

// Small pictures come from the heap, large ones (a tablet's whole screen) from fresh pages.
INSTANTIATE_TEST_SUITE_P(Sizes, NewImage,
                         testing::Values(Shape{1, 1}, Shape{37, 19}, Shape{300, 300},
                                         Shape{2048, 1536}));

} // namespace
