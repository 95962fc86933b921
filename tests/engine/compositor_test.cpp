// The software compositor: what composing only the changed part of a frame shows must be what
// composing all of it shows, whatever moves, turns, fades, changes order or is painted; turned
// and scaled pictures are smoothed; a still frame costs nothing.
#include "engine/compositor.h"
#include "engine/drawables.h"
#include "engine/scene.h"
#include "tests/support/ramp_picture.h"
#include "tests/support/render_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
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
};

TEST_F(Compositor, RandomChangesLookTheSameComposedInPartAsWhole) {
    std::mt19937 rng(11);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({30, 60, 90, 255}, kWidth, kHeight));
    auto clip = ClippingNode::create({90, 60});
    clip->setPosition(60, 20);
    scene->addChild(clip, 5);
    std::vector<TexturePtr> pictures = {bwtest::rampPicture(20, 14, {255, 120, 40, 255}),
                                        bwtest::rampPicture(9, 31, {40, 255, 200, 200}),
                                        bwtest::rampPicture(40, 40, {200, 80, 255, 255})};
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

// A still stack of pictures (a scaled car of layers) under pictures that move every frame, as
// in the spa: the stack is kept composed apart once it stayed still, and whatever changes in
// it later (painted texels, a layer moved, hidden, shown, added) must show as composing the
// whole frame shows it.
TEST_F(Compositor, AStillStackUnderMovingPicturesLooksTheSameAsWhole) {
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({30, 60, 90, 255}, kWidth, kHeight));
    auto car = Node::create();
    car->setPosition(13, 7);
    car->setScale(0.92f);
    scene->addChild(car);
    std::vector<TexturePtr> layers = {bwtest::rampPicture(120, 70, {255, 120, 40, 255}),
                                      bwtest::rampPicture(100, 60, {40, 255, 200, 180}),
                                      bwtest::rampPicture(80, 50, {200, 80, 255, 255})};
    std::vector<std::shared_ptr<Sprite>> stack;
    for (size_t i = 0; i < layers.size(); ++i) {
        auto s = Sprite::createWithTexture(layers[i]);
        s->setAnchorPoint({0, 0});
        s->setPosition(float(10 * i), float(5 * i));
        car->addChild(s);
        stack.push_back(s);
    }
    auto spark = bwtest::rampPicture(9, 9, {255, 255, 255, 255});
    std::vector<std::shared_ptr<Sprite>> sparks;
    for (int i = 0; i < 6; ++i) {
        auto s = Sprite::createWithTexture(spark);
        s->setColor({255, uint8_t(40 * i), 90});
        scene->addChild(s, 2);
        sparks.push_back(s);
    }
    auto panel = Sprite::createWithTexture(bwtest::rampPicture(50, 30, {250, 250, 200, 255}));
    scene->addChild(panel, 3);
    director().runWithScene(scene);
    director().step(0);
    std::mt19937 rng(5);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    const std::map<int, std::function<void()>> changes = {
        {60,
         [&] { // wipe a hole into the bottom layer where nothing covers it
             Texture& t = *layers[0];
             for (int y = 60; y < 66; ++y)
                 std::fill_n(t.pixels().pixel(3, y), 4 * 6, uint8_t(0));
             t.markDirty({3, 60, 6, 6});
         }},
        {90, [&] { stack[1]->setPosition(stack[1]->getPosition() + Vec2(3, -2)); }},
        {120, [&] { stack[2]->setVisible(false); }},
        {150, [&] { stack[2]->setVisible(true); }},
        {180, [&] { car->addChild(Sprite::createWithTexture(layers[1]), -1); }},
        {210, [&] { car->setScale(1); }},
    };
    for (int frame = 0; frame < 240; ++frame) {
        for (size_t i = 0; i < sparks.size(); ++i)
            sparks[i]->setPosition(float(pick(kWidth)), float(pick(kHeight)));
        panel->setPosition(float(frame % kWidth), 50);
        if (auto it = changes.find(frame); it != changes.end())
            it->second();
        director().step(1.0f / 60);
        ASSERT_EQ(drawBoth(), "") << "frame " << frame;
    }
}

// A large picture mostly clear, as a scratch layer is, is drawn only where it holds something;
// painting into its clear parts or wiping parts of it clean shows at once, as a compositor
// that never saw the picture before draws it.
TEST_F(Compositor, PaintingIntoAMostlyClearPictureShowsAsAFreshDrawingOfIt) {
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({30, 60, 90, 255}, kWidth, kHeight));
    auto layer = Texture::create(Image(100, 64));
    auto sprite = Sprite::createWithTexture(layer);
    sprite->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    sprite->setScale(1.9f);
    sprite->setRotation(4);
    scene->addChild(sprite);
    auto spark = Sprite::createWithTexture(bwtest::rampPicture(9, 9, {255, 255, 255, 255}));
    scene->addChild(spark, 1);
    director().runWithScene(scene);
    director().step(0);
    std::mt19937 rng(3);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    for (int frame = 0; frame < 120; ++frame) {
        Image& texels = layer->pixels();
        const PixelRect r{pick(100), pick(64), 1 + pick(40), 1 + pick(30)};
        const PixelRect in = r.intersect({0, 0, 100, 64});
        const int what = pick(4); // paint a colour, wipe clean, or paint but mark all changed
        const uint8_t value = what == 1 ? 0 : uint8_t(60 + pick(196));
        for (int y = in.y; y < in.y + in.height; ++y)
            for (int x = in.x; x < in.x + in.width; ++x)
                std::fill_n(texels.pixel(x, y), 4, value);
        if (what == 3)
            layer->markDirty();
        else
            layer->markDirty(r);
        spark->setPosition(float(pick(kWidth)), float(pick(kHeight)));
        director().step(1.0f / 60);
        director().render(*partial);
        auto fresh = createCompositor(kWidth, kHeight);
        director().render(*fresh);
        ASSERT_EQ(bwtest::firstDifference(partial->frame(), fresh->frame()), "")
            << "frame " << frame;
    }
}

TEST_F(Compositor, AStillFrameComposesNothingAndAMoveOnlyWhereItWasAndIs) {
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({30, 60, 90, 255}, kWidth, kHeight));
    auto s = Sprite::createWithTexture(bwtest::rampPicture(20, 10, {255, 255, 255, 255}));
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

// A tint multiplies each colour of a picture but not its coverage, at any opacity, blended or
// added, drawn pixel for pixel, enlarged or turned: it looks like the same picture with its
// colours multiplied beforehand, within rounding.
TEST_F(Compositor, ATintedPictureLooksLikeThePictureWithItsColoursMultiplied) {
    const Color4B tint{200, 90, 30, 255};
    const Image plain = [] {
        Image img(24, 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                uint8_t* p = img.pixel(x, y);
                p[0] = uint8_t(40 + 8 * x), p[1] = uint8_t(250 - 9 * y), p[2] = 180;
                p[3] = uint8_t(std::min(255, 25 * std::min({x + 1, y + 1, 24 - x, 24 - y})));
            }
        return img;
    }();
    Image multiplied = plain;
    for (size_t i = 0; i < multiplied.rgba.size(); i += 4)
        for (size_t k = 0; k < 3; ++k) {
            const int t = k == 0 ? tint.r : k == 1 ? tint.g : tint.b;
            multiplied.rgba[i + k] = uint8_t((multiplied.rgba[i + k] * t + 127) / 255);
        }
    struct Case {
        const char* name;
        float scale, rotation;
        uint8_t opacity;
        BlendMode blend;
    };
    const Case cases[] = {
        {"pixel for pixel", 1, 0, 255, BlendMode::Alpha},
        {"faded", 1, 0, 120, BlendMode::Alpha},
        {"enlarged", 2.5f, 0, 255, BlendMode::Alpha},
        {"shrunk and faded", 0.6f, 0, 200, BlendMode::Alpha},
        {"turned", 1.7f, 33, 255, BlendMode::Alpha},
        {"added", 1.7f, 33, 160, BlendMode::Additive},
        {"added pixel for pixel", 1, 0, 255, BlendMode::Additive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto draw = [&](const Image& picture, Color4B colour) {
            auto scene = Scene::create();
            scene->addChild(LayerColor::create({30, 60, 90, 255}, kWidth, kHeight));
            auto s = Sprite::createWithTexture(Texture::create(picture));
            s->setPosition(60, 50);
            s->setScale(c.scale);
            s->setRotation(c.rotation);
            s->setColor({colour.r, colour.g, colour.b});
            s->setOpacity(c.opacity);
            s->setBlendMode(c.blend);
            scene->addChild(s);
            return renderScene(scene);
        };
        const Image got = draw(plain, tint), want = draw(multiplied, {255, 255, 255, 255});
        int worst = 0;
        for (size_t i = 0; i < got.rgba.size(); ++i)
            worst = std::max(worst, std::abs(int(got.rgba[i]) - int(want.rgba[i])));
        EXPECT_LE(worst, 2);
        EXPECT_NE(bwtest::firstDifference(got, draw(plain, {255, 255, 255, 255})), "");
    }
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
