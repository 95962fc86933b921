// Offscreen drawing: pixels read back, saved as PNG and JPEG and decoded again.
#include "engine/drawables.h"
#include "engine/render_target.h"
#include "tests/support/render_fixture.h"

namespace {

using namespace eng;
using bwtest::near;
using bwtest::str;

// Nodes are drawn straight into an offscreen texture, without a running scene, and the result is
// checked either from the pixels read back or from a file saved and decoded again. A target is
// cleared first, then drawn on, then read or saved, so the clear colour shows wherever the node
// does not reach. The failure test saves images directly, to see what happens to a file that is
// already there.
class RenderTarget : public bwtest::RenderFixture {};

TEST_F(RenderTarget, DrawsSubtreeOverClearColourAndReadsBack) {
    RenderTexture target(64, 32);
    target.clear({0, 0, 255, 255});
    auto square = LayerColor::create({255, 0, 0, 255}, 16, 16);
    square->setPosition(8, 8);
    target.draw(*square);
    const Image& img = target.readPixels();
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 32);
    EXPECT_TRUE(near(at(img, 12, 12), {255, 0, 0, 255})) << str(at(img, 12, 12));
    EXPECT_TRUE(near(at(img, 40, 12), {0, 0, 255, 255})) << str(at(img, 40, 12));
}

TEST_F(RenderTarget, KeepsStraightAlphaOfHalfTransparentDrawing) {
    RenderTexture target(16, 16);
    target.clear({0, 0, 0, 0});
    auto veil = LayerColor::create({200, 100, 50, 128}, 16, 16);
    target.draw(*veil);
    // Straight alpha means the colour comes back undimmed. Premultiplied pixels would show red as
    // about 100 (200 x 128 / 255), far outside the tolerance of 3.
    EXPECT_TRUE(near(at(target.readPixels(), 8, 8), {200, 100, 50, 128}, 3))
        << str(at(target.readPixels(), 8, 8));
}

TEST_F(RenderTarget, ScaleMapsDesignUnitsToPixels) {
    RenderTexture target(40, 40, 2); // shows units (0, 0, 20, 20)
    target.clear({0, 0, 0, 255});
    auto square = LayerColor::create({255, 255, 255, 255}, 10, 10);
    // The square's 10 units become 20 pixels at scale 2, which puts its edge between the sampled
    // pixels 18 and 22.
    target.draw(*square);
    EXPECT_TRUE(near(at(target.readPixels(), 18, 18), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(target.readPixels(), 22, 22), {0, 0, 0, 255}));
}

TEST_F(RenderTarget, SavesPngAndJpegThatDecodeBack) {
    RenderTexture target(48, 24);
    target.clear({0, 160, 0, 255});
    const std::string png = (dir / "shot.png").string(), jpg = (dir / "shot.jpg").string();
    ASSERT_TRUE(target.savePNG(png));
    ASSERT_TRUE(target.saveJPEG(jpg, 90));
    for (const std::string& file : {png, jpg}) {
        SCOPED_TRACE(file);
        auto back = Image::load(file);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->width, 48);
        EXPECT_EQ(back->height, 24);
        // JPEG is lossy, hence the wider tolerance. It also stores no alpha, so the same
        // expectation fits both files only because the target was cleared to an opaque colour.
        EXPECT_TRUE(near(at(*back, 10, 10), {0, 160, 0, 255}, 6)) << str(at(*back, 10, 10));
    }
    EXPECT_FALSE(std::filesystem::exists(png + ".tmp"));
    EXPECT_FALSE(std::filesystem::exists(jpg + ".tmp"));
}

TEST_F(RenderTarget, FailedSaveKeepsTheEarlierFileAndSaysWhy) {
    const std::string file = (dir / "keep.png").string();
    ASSERT_TRUE(Image(solid(4, 4, {1, 2, 3, 255})).savePNG(file));
    // An empty image has nothing to encode. The save must fail before the existing file is harmed,
    // and must log exactly one line naming it.
    EXPECT_FALSE(Image().savePNG(file));
    EXPECT_EQ(linesMentioning(file), 1u);
    // Missing directories are not created on the way; the save just reports failure.
    EXPECT_FALSE(Image(solid(4, 4, {9, 9, 9, 255})).savePNG((dir / "no/such/dir/x.png").string()));
    auto kept = Image::load(file);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->pixel(0, 0)[0], 1);
}

TEST_F(RenderTarget, WorksBeforeTheProgramHasARenderer) {
    // This takes away the renderer the fixture installed, so the offscreen target has to manage
    // without one.
    Director::getInstance().setRenderer(nullptr);
    RenderTexture target(8, 8);
    target.clear({0, 0, 0, 255});
    auto square = LayerColor::create({255, 255, 0, 255}, 8, 8);
    target.draw(*square);
    EXPECT_TRUE(near(at(target.readPixels(), 4, 4), {255, 255, 0, 255}));
}

} // namespace
