// The tablet's art drawn again at two pixels a point: every picture there is the plain one at
// twice the pixels, so the game's sizes in points stay the same, and sheets list their frames
// at the dense texture's pixels.
#include "asset_tree.hpp"
#include "manifest.hpp"
#include "plist_reader.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace assetgen::test {
namespace {

std::filesystem::path denseRoot() {
    return treeRoot().parent_path() / "iPhone-2x";
}

TEST(DenseArt, EveryDensePictureIsThePlainOneAtTwiceThePixels) {
    int pictures = 0;
    for (const std::string& f : listFiles(denseRoot())) {
        if (!f.ends_with(".png")) {
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(assetPath(f))) << f << " has no plain picture";
        const Canvas plain = Canvas::load(assetPath(f)), dense = Canvas::load(denseRoot() / f);
        EXPECT_EQ(dense.width(), 2 * plain.width()) << f;
        EXPECT_EQ(dense.height(), 2 * plain.height()) << f;
        ++pictures;
    }
    EXPECT_GT(pictures, 300);
    // The tablet's full-screen art is there; the phones' is not.
    EXPECT_TRUE(std::filesystem::exists(denseRoot() / "home/bgipad.png"));
    EXPECT_FALSE(std::filesystem::exists(denseRoot() / "home/bgi5.png"));
}

// One premultiplied channel (0-255) of pixel (x, y), counted in the file's own pixels.
int channelAt(const Canvas& c, int x, int y, int channel) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(c.surface()) +
                                               y * cairo_image_surface_get_stride(c.surface()));
    return static_cast<int>((row[x] >> (8 * channel)) & 0xff);
}

// Each dense picture shows what its plain one shows, in the same place: averaged back down to
// the plain pixels, they agree nearly everywhere. A piece drawn at the wrong scale or offset on
// the dense canvas leaves a large share of pixels that disagree.
TEST(DenseArt, EveryDensePictureShowsThePlainOneInTheSamePlace) {
    for (const std::string& f : listFiles(denseRoot())) {
        if (!f.ends_with(".png")) {
            continue;
        }
        const Canvas plain = Canvas::load(assetPath(f)), dense = Canvas::load(denseRoot() / f);
        ASSERT_EQ(dense.width(), 2 * plain.width()) << f;
        cairo_surface_flush(plain.surface());
        cairo_surface_flush(dense.surface());
        long differing = 0;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                for (int ch = 0; ch < 4; ++ch) {
                    const int down = (channelAt(dense, 2 * x, 2 * y, ch) +
                                      channelAt(dense, 2 * x + 1, 2 * y, ch) +
                                      channelAt(dense, 2 * x, 2 * y + 1, ch) +
                                      channelAt(dense, 2 * x + 1, 2 * y + 1, ch)) /
                                     4;
                    if (std::abs(down - channelAt(plain, x, y, ch)) > 96) {
                        ++differing;
                        break;
                    }
                }
            }
        }
        const double share = double(differing) / (double(plain.width()) * plain.height());
        EXPECT_LT(share, 0.03) << f << ": " << differing << " pixels disagree";
    }
}

// A frame's rectangle, "{{x,y},{w,h}}", as four numbers.
std::array<int, 4> rectOf(pugi::xml_node frames, const std::string& name) {
    std::array<int, 4> r{-1, -1, -1, -1};
    const std::string text = valueOf(valueOf(frames, name), "frame").text().get();
    std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &r[0], &r[1], &r[2], &r[3]);
    return r;
}

TEST(DenseArt, SheetsListTheirFramesAtTheDenseTexturesPixels) {
    int frames = 0;
    for (const std::string& f : listFiles(denseRoot())) {
        if (!f.ends_with(".plist")) {
            continue;
        }
        pugi::xml_document plainDoc, denseDoc;
        const pugi::xml_node plain = valueOf(rootDict(plainDoc, assetPath(f)), "frames");
        const pugi::xml_node dense = valueOf(rootDict(denseDoc, denseRoot() / f), "frames");
        ASSERT_TRUE(plain && dense) << f;
        for (pugi::xml_node key = plain.child("key"); key; key = key.next_sibling("key")) {
            const std::array<int, 4> a = rectOf(plain, key.text().get());
            const std::array<int, 4> b = rectOf(dense, key.text().get());
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(b[i], 2 * a[i]) << f << " " << key.text().get();
            }
            ++frames;
        }
    }
    EXPECT_GT(frames, 10);
}

} // namespace
} // namespace assetgen::test
