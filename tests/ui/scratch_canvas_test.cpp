#include "game/ui/scratch_canvas.h"

#include "tests/support/render_fixture.h"
#include "tests/ui/scratch_test_pictures.h"

using scratch_test::spriteOf;

namespace {

class ScratchCanvasTest : public bwtest::RenderFixture {};

TEST_F(ScratchCanvasTest, ANewCanvasIsWhollyTransparent) {
    auto canvas = ScratchCanvas::create(50, 20);
    EXPECT_EQ(canvas->getContentSize(), (eng::Size{50, 20}));
    EXPECT_EQ(canvas->transparentShare(0.1f), 1.0f);
    EXPECT_EQ(ScratchCanvas::create(0, 0)->transparentShare(0.1f), 1.0f);
}

TEST_F(ScratchCanvasTest, TheShareCountsPixelsBelowTheThresholdOfFullOpacity) {
    // Four columns of alpha 0, 25, 26 and 255: a tenth of 255 is 25.5.
    eng::Image img(4, 1);
    const uint8_t alphas[] = {0, 25, 26, 255};
    for (int x = 0; x < 4; ++x)
        img.pixel(x, 0)[3] = alphas[x];
    auto canvas = ScratchCanvas::create(4, 1);
    canvas->begin();
    auto s = spriteOf(img);
    s->setAnchorPoint({0, 0});
    canvas->drawSprite(*s);
    canvas->end();
    EXPECT_FLOAT_EQ(canvas->transparentShare(0.1f), 0.5f);
    EXPECT_FLOAT_EQ(canvas->transparentShare(1.0f), 0.75f);
    EXPECT_FLOAT_EQ(canvas->transparentShare(0), 0);
    EXPECT_FLOAT_EQ(canvas->transparentShare(0.1f), 0.5f);
}

TEST_F(ScratchCanvasTest, ASpriteIsDrawnWhereItsTransformPutsIt) {
    auto canvas = ScratchCanvas::create(20, 10);
    auto s = spriteOf(bwtest::RenderFixture::solid(4, 2, {255, 0, 0, 255}));
    s->setPosition(10, 5); // centred
    canvas->begin();
    canvas->drawSprite(*s);
    canvas->end();
    const eng::Image& px = canvas->pixels();
    EXPECT_EQ(px.pixel(8, 4)[3], 255);
    EXPECT_EQ(px.pixel(11, 5)[3], 255);
    EXPECT_EQ(px.pixel(7, 4)[3], 0);
    EXPECT_EQ(px.pixel(12, 5)[3], 0);
    EXPECT_FLOAT_EQ(canvas->transparentShare(0.1f), 1 - 8.0f / 200);
    canvas->clear();
    EXPECT_FLOAT_EQ(canvas->transparentShare(0.1f), 1);
}

TEST_F(ScratchCanvasTest, ChangesToThePixelsShowOnTheNextFrame) {
    auto scene = eng::Scene::create();
    auto canvas = ScratchCanvas::create(kWidth, kHeight);
    canvas->setAnchorPoint({0, 0});
    scene->addChild(canvas);
    EXPECT_EQ(at(renderScene(scene), 50, 50).r, 0);
    auto s = spriteOf(solid(kWidth, kHeight, {255, 255, 255, 255}));
    s->setAnchorPoint({0, 0});
    canvas->begin();
    canvas->drawSprite(*s);
    canvas->end();
    eng::Director::getInstance().render(*renderer);
    EXPECT_TRUE(bwtest::near(at(renderer->readPixels(), 50, 50), {255, 255, 255, 255}));
}

// Upright sprites take a quicker way into the canvas; a sprite turned a whole turn takes the
// general one. Both must lay the same pixels wherever and however large the sprite is put.
struct Placement {
    const char* what;
    eng::Vec2 position;
    eng::Vec2 scale;
    uint8_t opacity;
    float density;
};

class UprightDrawing : public bwtest::RenderFixture,
                       public ::testing::WithParamInterface<Placement> {};

TEST_P(UprightDrawing, LaysTheSamePixelsAsTheGeneralWay) {
    const Placement& p = GetParam();
    // Every texel differs, half of them see-through, so a texel off by one shows. The
    // placements keep pixel centres off texel edges, where a whole turn of rounding could tip
    // the general way to the neighbour.
    eng::Image picture(13, 9);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            uint8_t* px = picture.pixel(x, y);
            px[0] = uint8_t(x * 19), px[1] = uint8_t(y * 27), px[2] = uint8_t(x * y * 3);
            px[3] = uint8_t((x + y) % 2 ? 255 : 90 + x * 7);
        }
    const auto draw = [&](float rotation) {
        auto canvas = ScratchCanvas::create(30, 20, p.density);
        canvas->begin();
        // Half the canvas holds a picture already, the other half is transparent black.
        auto under = spriteOf(scratch_test::solid(15, 20, {10, 200, 30, 120}));
        under->setAnchorPoint({0, 0});
        canvas->drawSprite(*under);
        auto s = spriteOf(picture);
        s->setPosition(p.position.x, p.position.y);
        s->setScale(p.scale.x, p.scale.y);
        s->setOpacity(p.opacity);
        s->setRotation(rotation);
        canvas->drawSprite(*s);
        canvas->end();
        return canvas->pixels().rgba;
    };
    const eng::PixelBytes upright = draw(0), turned = draw(360);
    EXPECT_EQ(upright, turned);
    // The sprite did land on the canvas.
    auto blank = ScratchCanvas::create(30, 20, p.density);
    EXPECT_NE(upright, blank->pixels().rgba);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, UprightDrawing,
    ::testing::Values(Placement{"centred", {15.25f, 10.25f}, {1, 1}, 255, 1},
                      Placement{"between_pixels", {12.25f, 7.75f}, {1, 1}, 255, 1},
                      Placement{"enlarged", {14.25f, 9.25f}, {2.2f, 1.6f}, 255, 1},
                      Placement{"shrunk", {10.25f, 5.25f}, {0.4f, 0.6f}, 255, 1},
                      Placement{"mirrored", {15.25f, 10.25f}, {-1, 1}, 255, 1},
                      Placement{"half_off_the_edge", {1.25f, 18.25f}, {1, 1}, 255, 1},
                      Placement{"faded", {15.25f, 10.25f}, {1, 1}, 128, 1},
                      Placement{"dense_canvas", {15.1f, 10.1f}, {1, 1}, 255, 2}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
