/*
 * Checks a scratch layer through the share of clear pixels its canvas reports, from 0 to 1. Most
 * tests build a layer over the small dirt picture, dab a brush larger than the canvas over its
 * centre and read the share again: 0.64 means the whole picture lies there, 1 an empty canvas. The
 * layer starts covered and is erased when scratchOut is true, and starts empty and is painted when
 * it is false. The remaining tests cover the canvas size, brush settings, log lines, touches and
 * pictures read from a file.
 */
#include "game/ui/scratch_layer.h"

#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/ui/scratch_test_pictures.h"

using namespace scratch_test;

namespace {

// A 10 x 10 dirt picture, opaque inside a clear margin of 2 pixels: 36 of 100 pixels opaque.
eng::SpritePtr dirt() {
    eng::Image img(10, 10);
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 8; ++x) {
            uint8_t* p = img.pixel(x, y);
            p[0] = 90, p[1] = 60, p[2] = 30, p[3] = 255;
        }
    return spriteOf(std::move(img));
}

class ScratchLayerTest : public bwtest::EngineFixture {
protected:
    // The fields are set before setupScratch, which makes the canvas, and reset, which then gives
    // it its starting picture. The layer is placed last and belongs to no scene, so tests that
    // need one add it themselves.
    ScratchLayerPtr make(bool scratchOut) {
        auto layer = ScratchLayer::create();
        layer->scratchOut = scratchOut;
        layer->scratchSprite = dirt();
        layer->setupScratch();
        layer->reset();
        layer->setPosition(100, 100); // centre; the canvas spans (95..105, 95..105) on screen
        return layer;
    }

    // Dabs a brush larger than the layer over its centre.
    static void rub(ScratchLayer& layer, BrushMode mode, uint8_t opacity = 255) {
        // Centred on (100, 100), the 16 x 16 brush spans 92..108 both ways and so covers the
        // canvas at 95..105 with 3 pixels to spare. One dab therefore reaches every pixel.
        auto painter = BrushPainter::create(spriteOf(solid(16, 16, {255, 255, 255, 255})));
        painter->currentBrush()->setOpacity(opacity);
        painter->setMode(mode, false);
        painter->paintAt(layer.scratchSprite.get(), *layer.renderTexture, {100, 100});
    }
};

TEST_F(ScratchLayerTest, SharesAfterResetFullEraseAndFullPaint) {
    auto out = make(true);
    EXPECT_EQ(out->getContentSize(), (eng::Size{10, 10}));
    EXPECT_FLOAT_EQ(out->getPercentageTransparent(), 0.64f) << "the picture's own margins";
    // Opacity 128 takes alpha 255 down to about 127, far above the tenth at 25.5, so these pixels
    // still count as present.
    rub(*out, BRUSH_MODE_ERASE, 128);
    EXPECT_FLOAT_EQ(out->getPercentageTransparent(), 0.64f) << "half erased is still there";
    rub(*out, BRUSH_MODE_ERASE);
    EXPECT_FLOAT_EQ(out->getPercentageTransparent(), 1);

    auto in = make(false);
    EXPECT_FLOAT_EQ(in->getPercentageTransparent(), 1);
    // The brush is solid, yet the share stops at 0.64 and not 0: painting lays down the picture's
    // own pixels, clear margins included.
    rub(*in, BRUSH_MODE_PAINT);
    EXPECT_FLOAT_EQ(in->getPercentageTransparent(), 0.64f);
}

TEST_F(ScratchLayerTest, TheDefaultThresholdIsATenthOfFullOpacity) {
    auto out = make(true);
    rub(*out, BRUSH_MODE_ERASE, 229); // alpha 255 -> 26, just above a tenth
    EXPECT_FLOAT_EQ(out->getPercentageTransparent(), 0.64f);
    rub(*out, BRUSH_MODE_ERASE, 10); // 26 -> 25, just below
    EXPECT_FLOAT_EQ(out->getPercentageTransparent(), 1);
    // At 0.05 the limit is 12.75, so the same alpha of 25 that was just counted as clear now
    // counts as present.
    EXPECT_FLOAT_EQ(out->getPercentageTransparent(0.05f), 0.64f);
}

TEST_F(ScratchLayerTest, ResetBringsTheStartBack) {
    auto out = make(true);
    rub(*out, BRUSH_MODE_ERASE);
    out->reset();
    EXPECT_FLOAT_EQ(out->getPercentageTransparent(), 0.64f);
    // Pixel (5, 5) lies inside the opaque square 2..7. The share alone would not notice a wrong
    // colour, so one pixel is compared as well.
    EXPECT_EQ(shownAt(out->renderTexture->pixels(), 5, 5), (eng::Color4B{90, 60, 30, 255}));

    auto in = make(false);
    rub(*in, BRUSH_MODE_PAINT);
    in->reset();
    EXPECT_FLOAT_EQ(in->getPercentageTransparent(), 1);
}

TEST_F(ScratchLayerTest, TheCanvasIsMadeOnceAndCentred) {
    auto out = make(true);
    auto first = out->renderTexture;
    EXPECT_EQ(first->getParent(), out.get());
    EXPECT_EQ(first->getPosition(), (eng::Vec2{5, 5}));
    // A second setup with another picture changes the layer's size but keeps the first canvas,
    // both the object and its 10 x 10 size.
    out->scratchSprite = spriteOf(solid(20, 4, {1, 2, 3, 255}));
    out->setupScratch();
    EXPECT_EQ(out->getContentSize(), (eng::Size{20, 4}));
    EXPECT_EQ(out->renderTexture, first);
    EXPECT_EQ(first->getContentSize(), (eng::Size{10, 10}));
    out->reset(); // the wider picture is cut to the canvas, centre on centre
    // Of the 20 x 4 picture only 10 x 4 fits on the canvas: 40 of 100 pixels are opaque, which
    // leaves 0.6 clear.
    EXPECT_FLOAT_EQ(out->getPercentageTransparent(), 0.6f);
}

TEST_F(ScratchLayerTest, TheBrushTakesTheBlendingOfTheMode) {
    auto brush = spriteOf(solid(8, 6, {255, 255, 255, 255}));
    brush->setScale(1.5f);
    auto out = make(true);
    out->brushSprite = brush;
    out->setupScratch(true);
    // The brush size includes the sprite's scale: 8 x 6 at 1.5 gives 12 x 9.
    EXPECT_EQ(out->brushSize, (eng::Size{12, 9}));
    EXPECT_EQ(out->brushBlend, BRUSH_MODE_ERASE);
    auto in = make(false);
    in->resetBrush(brush);
    EXPECT_EQ(in->brushBlend, BRUSH_MODE_PAINT);
}

TEST_F(ScratchLayerTest, EnteringAndLeavingLogsButSchedulesNoTimer) {
    bwtest::LogCapture log;
    auto scene = runScene();
    auto layer = make(true);
    layer->setTag(49);
    // Counted after the layer is built and before it enters the scene, so a timer started on
    // entering would show up as a difference.
    const size_t timers = director().getScheduler().timerCount();
    scene->addChild(layer);
    advance(0.1);
    EXPECT_EQ(log.count("register scratch tick callback for layer tag 49"), 1u);
    EXPECT_TRUE(layer->scheduleTickHandle.empty());
    EXPECT_EQ(director().getScheduler().timerCount(), timers);
    layer->removeFromParent();
    EXPECT_EQ(log.count("unregister scratch tick callback for layer tag 49"), 1u);
}

TEST_F(ScratchLayerTest, TouchesStoreThePointInTheLayerAndRunThePaintingHookOncePerEvent) {
    auto layer = make(true);
    std::vector<eng::Vec2> painted;
    layer->doScratch = [&](ScratchLayer& l) { painted.push_back(l.scratchPoint); };
    // The layer's lower-left corner is at (95, 95), so (96, 97) on screen is stored as (1, 2), and
    // (101, 102) as (6, 7).
    layer->onTouchBegan(96, 97);
    EXPECT_TRUE(layer->scratchBegan);
    layer->onTouchMoved(101, 102);
    layer->onTouchEnded(101, 102);
    EXPECT_FALSE(layer->scratchBegan);
    // Three touches give two points: the end of the touch clears scratchBegan without running the
    // hook again.
    EXPECT_EQ(painted, (std::vector<eng::Vec2>{{1, 2}, {6, 7}}));
}

// A picture read from its file is laid whole the same either way: it becomes the canvas itself
// when nothing else shows it, and is copied in when a sprite still shows it, whose picture the
// layer's rubbing then leaves alone. The layer keeps no hold on the picture afterwards.
TEST_F(ScratchLayerTest, APictureFromItsFileIsLaidTheSameWhetherShownElsewhereOrNot) {
    eng::Image file = eng::Image(10, 10);
    const eng::Image whole = make(true)->renderTexture->pixels();
    std::copy(whole.rgba.begin(), whole.rgba.end(), file.rgba.begin());
    // The canvas pixels are premultiplied BGRA, and are turned into straight RGBA before they are
    // saved as a PNG.
    eng::fromTexturePixels(file);
    const std::string path = writablePath() + "/dirt.png";
    ASSERT_TRUE(file.savePNG(path));
    eng::TextureCache& cache = director().getTextureCache();
    for (bool shownElsewhere : {false, true}) {
        SCOPED_TRACE(shownElsewhere ? "shown elsewhere" : "shown nowhere else");
        // Without this the second pass could find the texture of the first one in the cache and
        // not read the file.
        cache.removeAllTextures();
        const eng::SpritePtr elsewhere = shownElsewhere ? eng::Sprite::create(path) : nullptr;
        auto layer = ScratchLayer::create();
        layer->pictureFile = path;
        layer->scratchSprite = eng::Sprite::create(path);
        layer->setupScratch();
        layer->setPosition(100, 100);
        // The second round resets after the sprite has been let go, so the picture has to come
        // back through pictureFile.
        for (int round = 0; round < 2; ++round) {
            layer->reset();
            EXPECT_TRUE(layer->renderTexture->pixels().rgba == whole.rgba) << "round " << round;
            EXPECT_FLOAT_EQ(layer->getPercentageTransparent(), 0.64f);
            EXPECT_EQ(layer->scratchSprite, nullptr);
            EXPECT_EQ(cache.getTextureForKey(path) != nullptr, shownElsewhere);
            rub(*layer, BRUSH_MODE_ERASE);
            EXPECT_FLOAT_EQ(layer->getPercentageTransparent(), 1);
            // The other sprite must keep its pixels although the canvas has just been wiped; a
            // shared texture would have been erased with it.
            if (elsewhere) {
                EXPECT_TRUE(elsewhere->getTexture()->image().rgba == whole.rgba);
            }
        }
    }
}

TEST_F(ScratchLayerTest, ALayerWithoutAPictureStaysEmptyAndSaysSo) {
    bwtest::LogCapture log;
    auto layer = ScratchLayer::create();
    // The tag is set first because the message quotes it. Setup and reset together must log it
    // exactly once.
    layer->setTag(7);
    layer->setupScratch();
    layer->reset();
    EXPECT_FLOAT_EQ(layer->getPercentageTransparent(), 1);
    EXPECT_EQ(log.count("scratch layer (tag 7) has no picture"), 1u);
}

} // namespace
