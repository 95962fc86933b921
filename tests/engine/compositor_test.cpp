// The software compositor: what composing only the changed part of a frame shows must be what
// composing all of it shows, whatever moves, turns, fades, changes order or is painted; turned
// and scaled pictures are smoothed; a still frame costs nothing.
#include "engine/compositor.h"
#include "engine/drawables.h"
#include "engine/scene.h"
#include "tests/support/render_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace eng;

class Compositor : public bwtest::RenderFixture {
protected:
    std::unique_ptr<eng::Compositor> partial = createCompositor(kWidth, kHeight);
    std::unique_ptr<eng::Compositor> whole = createCompositor(kWidth, kHeight);

    void SetUp() override {
        RenderFixture::SetUp();
        whole->setFullRedraw(true);
    }

    // Draws the running scene both ways; the first pixel where they differ, or "".
    std::string drawBoth() {
        director().render(*partial);
        director().render(*whole);
        return bwtest::firstDifference(partial->frame(), whole->frame());
    }

    // A picture with soft edges and a colour ramp, so that sampling errors show.
    static TexturePtr ramp(int w, int h, Color4B c) {
        Image img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = img.pixel(x, y);
                const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
                p[0] = uint8_t(c.r * (x + 1) / w), p[1] = c.g, p[2] = uint8_t(c.b * (y + 1) / h);
                p[3] = uint8_t(std::min(255, c.a * (edge + 1) / 3));
            }
        return Texture::create(std::move(img));
    }
};

TEST_F(Compositor, RandomChangesLookTheSameComposedInPartAsWhole) {
    std::mt19937 rng(11);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({30, 60, 90, 255}, kWidth, kHeight));
    auto clip = ClippingNode::create({90, 60});
    clip->setPosition(60, 20);
    scene->addChild(clip, 5);
    std::vector<TexturePtr> pictures = {ramp(20, 14, {255, 120, 40, 255}),
                                        ramp(9, 31, {40, 255, 200, 200}),
                                        ramp(40, 40, {200, 80, 255, 255})};
    std::vector<std::shared_ptr<Sprite>> sprites;
    auto dim = LayerColor::create({0, 0, 0, 120}, kWidth, kHeight);
    dim->setVisible(false);
    scene->addChild(dim, 10);
    director().runWithScene(scene);
    director().step(0);
    for (int frame = 0; frame < 300; ++frame) {
        for (int change = pick(4); change >= 0; --change) {
            const int what = pick(12);
            if (what == 0 || sprites.empty()) {
                auto s = Sprite::createWithTexture(pictures[size_t(pick(3))]);
                s->setPosition(float(pick(kWidth)), float(pick(kHeight)));
                (pick(3) == 0 ? clip->getContainer() : scene.get())->addChild(s, pick(3));
                sprites.push_back(s);
                continue;
            }
            auto& s = sprites[size_t(pick(int(sprites.size())))];
            switch (what) {
            case 1:
                s->setPosition(s->getPosition() +
                               Vec2(float(pick(9) - 4), float(pick(7) - 3)) * 0.75f);
                break;
            case 2:
                s->setRotation(float(pick(360)));
                break;
            case 3:
                s->setScale(0.3f + float(pick(30)) / 10);
                break;
            case 4:
                s->setOpacity(uint8_t(pick(256)));
                break;
            case 5:
                s->setColor({uint8_t(pick(256)), uint8_t(pick(256)), 255});
                break;
            case 6:
                s->setLocalZOrder(pick(5) - 2);
                break;
            case 7:
                s->setFlippedX(!s->isFlippedX());
                break;
            case 8:
                s->setVisible(!s->isVisible());
                break;
            case 9:
                dim->setVisible(!dim->isVisible());
                break;
            case 10:
                clip->setContentOffset({float(pick(40) - 20), float(pick(20) - 10)});
                break;
            default: { // paint a few texels of a picture
                Texture& t = *pictures[size_t(pick(3))];
                const PixelRect r{pick(t.getPixelsWide()), pick(t.getPixelsHigh()), 1 + pick(4),
                                  1 + pick(4)};
                const PixelRect in = r.intersect({0, 0, t.getPixelsWide(), t.getPixelsHigh()});
                for (int y = in.y; y < in.y + in.height; ++y)
                    for (int x = in.x; x < in.x + in.width; ++x)
                        std::fill_n(t.pixels().pixel(x, y), 4, uint8_t(pick(2) * 255));
                t.markDirty(r);
            }
            }
        }
        director().step(1.0f / 60);
        const std::string at = drawBoth();
        ASSERT_EQ(at, "") << "frame " << frame;
    }
}

TEST_F(Compositor, AStillFrameComposesNothingAndAMoveOnlyWhereItWasAndIs) {
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({30, 60, 90, 255}, kWidth, kHeight));
    auto s = Sprite::createWithTexture(ramp(20, 10, {255, 255, 255, 255}));
    s->setPosition(50, 50);
    scene->addChild(s);
    director().runWithScene(scene);
    director().step(0);
    EXPECT_EQ(drawBoth(), "");
    EXPECT_EQ(partial->pixelsComposed(), kWidth * kHeight); // the first frame is all new
    EXPECT_EQ(drawBoth(), "");
    EXPECT_EQ(partial->pixelsComposed(), 0);
    s->setPosition(53, 50);
    EXPECT_EQ(drawBoth(), "");
    EXPECT_GT(partial->pixelsComposed(), 0);
    EXPECT_LE(partial->pixelsComposed(), 25 * 12);
}

TEST_F(Compositor, TurnedAndEnlargedPicturesAreSmoothed) {
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({0, 0, 0, 255}, kWidth, kHeight));
    auto square = Sprite::createWithTexture(Texture::create(solid(8, 8, {255, 255, 255, 255})));
    square->setPosition(50, 50);
    square->setScale(5);
    square->setRotation(30);
    scene->addChild(square);
    const Image img = renderScene(scene);
    // Along its slanted edges the square fades over a pixel or two instead of stepping from
    // white to black.
    int between = 0, white = 0;
    for (int y = 20; y < 80; ++y)
        for (int x = 20; x < 80; ++x) {
            const int v = at(img, x, y).r;
            between += v > 20 && v < 235;
            white += v >= 235;
        }
    EXPECT_GT(white, 1200);
    EXPECT_GT(between, 100); // about the square's perimeter, 160 pixels
}

} // namespace
