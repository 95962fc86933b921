/*
 * Paints dabs and strokes on a 40 x 30 canvas and reads the pixels back, to pin down the
 * arithmetic of erasing and painting. A typical test fills the canvas with one colour, dabs
 * through the fixture's helper and looks at pixels inside and outside the brush. The helper builds
 * a new painter for every dab, so tests that depend on what a painter remembers, such as its
 * snapshot or what it has already logged, build their own. Points have y going up while the pixel
 * rows run from the top, so reads go through a helper that turns them over.
 */
#include "game/ui/brush_painter.h"

#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/render_fixture.h"
#include "tests/ui/scratch_test_pictures.h"

#include <optional>
#include <random>

using namespace scratch_test;

namespace {

class BrushPainterTest : public bwtest::EngineFixture {
protected:
    // A canvas of 40 x 30 at the world origin, so screen points are canvas points.
    ScratchCanvasPtr canvas = ScratchCanvas::create(40, 30);
    // One flat opaque colour, so a painted pixel's expected value does not depend on which part of
    // the picture lands there.
    eng::SpritePtr picture = spriteOf(solid(40, 30, {200, 100, 50, 255}));

    void SetUp() override {
        EngineFixture::SetUp();
        canvas->setAnchorPoint({0, 0});
    }

    // Must replace what the canvas held, not blend over it: the erase test fills with alpha 200
    // after fills of 255 and expects 200 outside the brush.
    void fillCanvas(eng::Color4B c) {
        canvas->begin();
        auto s = spriteOf(solid(40, 30, c));
        s->setAnchorPoint({0, 0});
        canvas->drawSprite(*s);
        canvas->end();
    }

    // A dab of a square brush of one alpha, size x size, at that opacity, centred on (x, y).
    // source: the picture painted in (the fixture's own unless another is given).
    void dab(BrushMode mode, int size, uint8_t brushAlpha, uint8_t opacity, eng::Vec2 p,
             std::optional<const eng::Sprite*> source = std::nullopt) {
        auto painter =
            BrushPainter::create(spriteOf(solid(size, size, {255, 255, 255, brushAlpha})));
        painter->currentBrush()->setOpacity(opacity);
        // With false, dabs add up on the canvas as it stands; the stroke test passes true to paint
        // against a snapshot.
        painter->setMode(mode, false);
        // The optional tells a source left out from one given as null: a caller's nullptr is a
        // value, so null itself reaches paintAt instead of the fixture's picture.
        painter->paintAt(source ? *source : picture.get(), *canvas, p);
    }

    // With 30 rows, yUp 15 reads row 14 from the top.
    eng::Color4B pixelUp(int x, int yUp) {
        return shownAt(canvas->pixels(), x, canvas->pixelsHigh() - 1 - yUp);
    }
};

TEST_F(BrushPainterTest, EraseKeepsOneMinusBrushAlphaTimesOpacityOfTheAlphaAndKeepsTheColour) {
    struct Case {
        uint8_t canvasAlpha, brushAlpha, opacity, expected;
    };
    // Expected is canvasAlpha x (1 - brushAlpha/255 x opacity/255): 200 x (1 - 128/255) is 99.6,
    // so 100, and opacity 0 leaves all 255.
    for (const Case c : {Case{255, 255, 255, 0}, Case{255, 255, 230, 25}, Case{255, 128, 255, 127},
                         Case{200, 255, 128, 100}, Case{255, 255, 0, 255}}) {
        fillCanvas({10, 20, 30, c.canvasAlpha});
        dab(BRUSH_MODE_ERASE, 4, c.brushAlpha, c.opacity, {20, 15});
        const eng::Color4B inside = pixelUp(20, 15);
        EXPECT_NEAR(inside.a, c.expected, 1) << int(c.brushAlpha) << " x " << int(c.opacity);
        if (c.expected > 0) {             // a wholly clear pixel has no colour left to keep
            EXPECT_NEAR(inside.r, 10, 1); // premultiplied pixels round faint colours
        }
        EXPECT_EQ(pixelUp(25, 15).a, c.canvasAlpha) << "outside the brush nothing changes";
    }
}

TEST_F(BrushPainterTest, ADabCoversTheBrushSizeCentredOnThePoint) {
    fillCanvas({0, 0, 0, 255});
    dab(BRUSH_MODE_ERASE, 4, 255, 255, {20, 15});
    // The loop looks two pixels past the brush on every side. Size 4 at x = 20 covers 18 to 21,
    // and at y = 15 covers 13 to 16, so a dab one pixel off or too large fails.
    for (int x = 16; x < 24; ++x)
        for (int y = 11; y < 19; ++y)
            EXPECT_EQ(pixelUp(x, y).a == 0, x >= 18 && x < 22 && y >= 13 && y < 17)
                << x << "," << y;
}

TEST_F(BrushPainterTest, PaintLaysTheSourceOverTheCanvasWeightedByBrushAndOpacity) {
    dab(BRUSH_MODE_PAINT, 4, 255, 255, {20, 15});
    EXPECT_EQ(pixelUp(20, 15), (eng::Color4B{200, 100, 50, 255}));
    EXPECT_EQ(pixelUp(25, 15).a, 0);

    canvas->clear();
    dab(BRUSH_MODE_PAINT, 4, 255, 128, {20, 15});
    // Premultiplied pixels round a faint colour by a step.
    EXPECT_TRUE(bwtest::near(pixelUp(20, 15), {200, 100, 50, 128}, 1))
        << bwtest::str(pixelUp(20, 15));
    // A second faint dab blends over the first: 128 + 127 * (1 - 128/255).
    dab(BRUSH_MODE_PAINT, 4, 255, 128, {20, 15});
    EXPECT_NEAR(pixelUp(20, 15).a, 191, 1);
}

TEST_F(BrushPainterTest, PaintOverAnotherColourMixesByAlpha) {
    fillCanvas({0, 0, 250, 255});
    dab(BRUSH_MODE_PAINT, 4, 255, 128, {20, 15});
    const eng::Color4B p = pixelUp(20, 15);
    EXPECT_EQ(p.a, 255);
    // Red goes from 0 to 200 x 128/255, about 100, while the opaque canvas keeps its full alpha.
    EXPECT_NEAR(p.r, 100, 1);
    EXPECT_NEAR(p.b, 150, 1); // 50 and 250 half and half
}

TEST_F(BrushPainterTest, TheTransparentShareStaysTheShareOfAFreshCount) {
    // Random soft dabs of both kinds, many of them hanging over the edges.
    std::mt19937 rng(7);
    // A soft brush: alpha is 255 in the middle and drops by 50 with each square ring, through 205,
    // 155 and 105 to 55 at the rim.
    eng::Image soft(9, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            soft.pixel(x, y)[3] =
                uint8_t(std::max(0, 255 - 50 * std::max(std::abs(x - 4), std::abs(y - 4))));
    auto painter = BrushPainter::create(spriteOf(soft));
    for (int i = 0; i < 400; ++i) {
        painter->currentBrush()->setOpacity(uint8_t(rng() % 256));
        painter->currentBrush()->setScale(0.5f + float(rng() % 4));
        painter->setMode(rng() % 3 ? BRUSH_MODE_PAINT : BRUSH_MODE_ERASE, false);
        // x runs from -10 to 49 and y from -10 to 39, ten units past the canvas on either side.
        // The cast to int comes before the subtraction, since an unsigned remainder less 10 would
        // wrap round instead of going below zero.
        painter->paintAt(picture.get(), *canvas,
                         {float(int(rng() % 60) - 10), float(int(rng() % 50) - 10)});
        if (i % 50 == 0) {
            for (float threshold : {0.1f, 0.5f, 1.0f}) {
                const double expected =
                    double(countBelow(canvas->pixels(), AlphaTally::limitFor(threshold))) /
                    (40 * 30);
                // The share is a float, so the fresh count is rounded to float too and the two
                // must then agree exactly. ASSERT ends the test at the first drift, and the dab's
                // index tells when it crept in.
                ASSERT_DOUBLE_EQ(canvas->transparentShare(threshold), float(expected)) << i;
            }
        }
    }
}

TEST_F(BrushPainterTest, ThePointIsConvertedThroughTheCanvasPlaceInTheScene) {
    auto holder = eng::Node::create();
    holder->setPosition(100, 50);
    holder->setScale(2);
    holder->addChild(canvas);
    canvas->setAnchorPoint({0.5f, 0.5f});
    canvas->setPosition(20, 15); // canvas centre at world (140, 80)
    fillCanvas({0, 0, 0, 255});
    // Taken without conversion, (160, 70) would miss the 40 x 30 canvas and pixel (30, 10) would
    // stay opaque.
    dab(BRUSH_MODE_ERASE, 2, 255, 255, {140 + 2 * 10, 80 - 2 * 5}); // canvas point (30, 10)
    EXPECT_EQ(pixelUp(30, 10).a, 0);
    EXPECT_EQ(pixelUp(20, 15).a, 255);
}

TEST_F(BrushPainterTest, AMissingBrushOrPictureToPaintMakesTheDabDoNothingAndSaysSoOnce) {
    bwtest::LogCapture log;
    fillCanvas({0, 0, 0, 255});
    auto noBrush = BrushPainter::create(eng::Sprite::create("no such brush.png"));
    auto noPicture = BrushPainter::create(spriteOf(solid(4, 4, {255, 255, 255, 255})));
    noPicture->setMode(BRUSH_MODE_PAINT, false);
    // A sprite without a picture and a null pointer count as the same fault: six calls on this
    // painter give one log line.
    auto emptySource = eng::Sprite::create();
    for (int i = 0; i < 3; ++i) {
        noBrush->paintAt(picture.get(), *canvas, {20, 15});
        noPicture->paintAt(emptySource.get(), *canvas, {20, 15});
        noPicture->paintAt(nullptr, *canvas, {20, 15});
    }
    EXPECT_EQ(canvas->transparentShare(0.1f), 0);
    EXPECT_EQ(log.count("the brush has no picture"), 1u);
    EXPECT_EQ(log.count("the scratch picture is missing"), 1u);
}

// A scratch-out layer lets go of its picture once the picture is laid in.
TEST_F(BrushPainterTest, ErasingNeedsNoPicture) {
    bwtest::LogCapture log;
    fillCanvas({0, 0, 0, 255});
    dab(BRUSH_MODE_ERASE, 2, 255, 255, {30, 10}, nullptr);
    EXPECT_EQ(pixelUp(30, 10).a, 0);
    EXPECT_EQ(pixelUp(20, 15).a, 255);
    EXPECT_EQ(log.count("missing"), 0u);
}

TEST_F(BrushPainterTest, AStrokeFromASnapshotTakesNoPixelFurtherThanItsStrongestDab) {
    auto painter = BrushPainter::create(spriteOf(solid(6, 6, {255, 255, 255, 255})));
    painter->currentBrush()->setOpacity(128);
    // The snapshot is taken before the first dab, so the whole stroke is measured against the
    // untouched canvas.
    painter->snapshotCanvas(*canvas);
    painter->setMode(BRUSH_MODE_PAINT, true);
    for (float x : {18.f, 19.f, 20.f, 21.f})
        painter->paintAt(picture.get(), *canvas, {x, 15});
    // All four dabs cover x = 20. Blended one over another they would reach about 128, 191, 223
    // and 239; against the snapshot the pixel stays at 128.
    EXPECT_EQ(pixelUp(20, 15).a, 128);
    painter->currentBrush()->setOpacity(255);
    painter->paintAt(picture.get(), *canvas, {20, 15});
    EXPECT_EQ(pixelUp(20, 15).a, 255) << "a stronger dab still goes further";
    // 26 is the alpha limit for the threshold 0.1 (25.5 rounded up), so the running share must
    // stay right in snapshot mode as well.
    EXPECT_FLOAT_EQ(canvas->transparentShare(0.1f),
                    float(countBelow(canvas->pixels(), 26)) / (40 * 30));
}

} // namespace
