// The demo's contact sheet: frames shrunk into rows in reading order; the atlases' overview.
#include "game/autoplay/atlas_overview.h"
#include "game/autoplay/contact_sheet.h"

#include <algorithm>
#include <filesystem>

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

namespace {

// The overview puts each atlas folder's title, first toolbox and dressed car in a row of its
// own, folders in name order; a folder without a contact sheet is no atlas.
TEST(AtlasOverview, ARowOfThreeStopsForEveryAtlasFolder) {
    const std::filesystem::path root =
        std::filesystem::path(testing::TempDir()) / "bw-atlas-overview";
    std::filesystem::remove_all(root);
    const auto write = [](const std::filesystem::path& file, int width, int height) {
        std::filesystem::create_directories(file.parent_path());
        eng::Image picture(width, height);
        std::fill(picture.rgba.begin(), picture.rgba.end(), uint8_t(200));
        ASSERT_TRUE(picture.savePNG(file.string()));
    };
    for (const char* folder : {"ios-2532x1170", "desktop-640x480"}) {
        for (const char* name :
             {"01-title", "07-spa-toolbox-1", "21-dress-up-dressed", "contact-sheet"})
            write(root / folder / (std::string(name) + ".png"), 400, 300);
    }
    write(root / "not-an-atlas" / "01-title.png", 400, 300);
    ASSERT_TRUE(autoplay::writeAtlasOverview(root.string()));
    const auto sheet = eng::Image::load((root / "overview.png").string());
    ASSERT_TRUE(sheet);
    const eng::Image one = autoplay::contactSheet(
        std::vector<eng::Image>(
            6, eng::Image::load((root / "desktop-640x480" / "01-title.png").string()).value()),
        3, 360);
    EXPECT_EQ(sheet->width, one.width);
    EXPECT_EQ(sheet->height, one.height) << "two rows of three";
    EXPECT_FALSE(autoplay::writeAtlasOverview((root / "nothing-here").string()));
    std::filesystem::remove_all(root);
}

} // namespace
