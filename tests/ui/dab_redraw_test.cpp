// A dab changes a few pixels of a large canvas: the canvas says which, and the next frame is
// composed again around them only, showing what composing all of it shows.
#include "engine/compositor.h"
#include "engine/scene.h"
#include "game/ui/brush_painter.h"
#include "tests/support/render_fixture.h"
#include "tests/ui/scratch_test_pictures.h"

#include <gtest/gtest.h>

namespace {

class DabRedraw : public bwtest::RenderFixture {};

TEST_F(DabRedraw, OnlyTheDabsRectangleIsComposedAgain) {
    auto canvas = ScratchCanvas::create(kWidth, kHeight);
    canvas->setAnchorPoint({0, 0});
    canvas->begin();
    auto fill = scratch_test::spriteOf(scratch_test::solid(kWidth, kHeight, {120, 80, 40, 255}));
    fill->setAnchorPoint({0, 0});
    canvas->drawSprite(*fill);
    canvas->end();
    auto scene = eng::Scene::create();
    scene->addChild(canvas);
    director().runWithScene(scene);
    director().step(0);
    auto partial = eng::createCompositor(kWidth, kHeight);
    auto whole = eng::createCompositor(kWidth, kHeight);
    whole->setFullRedraw(true);
    director().render(*partial);
    partial->frame();

    const unsigned long before = canvas->getTexture()->version();
    auto painter =
        BrushPainter::create(scratch_test::spriteOf(scratch_test::solid(6, 6, {0, 0, 0, 255})));
    painter->setMode(BRUSH_MODE_ERASE, false);
    painter->paintAt(fill.get(), *canvas, {100, 50});
    const auto changed = canvas->getTexture()->changedSince(before);
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(*changed, (eng::PixelRect{97, 47, 6, 6}));

    director().render(*partial);
    director().render(*whole);
    EXPECT_EQ(partial->frame().rgba, whole->frame().rgba);
    EXPECT_GT(partial->pixelsComposed(), 0);
    EXPECT_LE(partial->pixelsComposed(), 10 * 10); // the dab and a pixel or two around it
}

} // namespace
