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

} // namespace
