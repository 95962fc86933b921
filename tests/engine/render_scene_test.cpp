// What the headless renderer draws: colour layers, sprite placement by position, anchor and
// rotation, cascading opacity, clipping and blending.
#include "engine/drawables.h"
#include "engine/particles.h"
#include "engine/sample_scene.h"
#include "tests/support/render_fixture.h"

namespace {

using namespace eng;
using bwtest::near;
using bwtest::str;

// Small scenes are built, rendered to an image and sampled at a few points, each chosen to lie
// clearly inside or outside an expected edge. Most tests start from sceneWithBackground, whose
// opaque colour shows wherever nothing else was drawn, and compare through near, which forgives
// rounding. The scrolling test reads the node's offset as the clock advances instead of looking at
// pixels. The last test runs the complete sample scene at its own frame size and checks its
// children as well as its colours.
constexpr Color4B kBackground{20, 40, 60, 255};
constexpr Color4B kRed{255, 0, 0, 255};

class RenderScene : public bwtest::RenderFixture {
protected:
    // The layer goes in at order -1, so whatever a test adds at the default order is drawn over
    // it.
    static ScenePtr sceneWithBackground() {
        auto scene = Scene::create();
        scene->addChild(LayerColor::create(kBackground, kWidth, kHeight), -1);
        return scene;
    }
};

TEST_F(RenderScene, ColourLayerFillsItsRectOnly) {
    auto scene = sceneWithBackground();
    auto box = LayerColor::create({0, 200, 0, 255}, 50, 20);
    box->setPosition(10, 10);
    scene->addChild(box);
    const Image img = renderScene(scene);
    ASSERT_EQ(img.width, kWidth);
    // The box spans x 10 to 60 and y 10 to 30, so (30, 20) is inside it, while (5, 5) lies below
    // and left of it and (70, 20) lies to its right.
    EXPECT_TRUE(near(at(img, 30, 20), {0, 200, 0, 255})) << str(at(img, 30, 20));
    EXPECT_TRUE(near(at(img, 5, 5), kBackground)) << str(at(img, 5, 5));
    EXPECT_TRUE(near(at(img, 70, 20), kBackground)) << str(at(img, 70, 20));
}

// A 40 x 10 bar, placed in several ways; where it must and must not cover.
struct Placement {
    const char* name;
    Vec2 position, anchor;
    float rotation;
    float scaleX;
    std::vector<std::pair<int, int>> covered, uncovered;
};

// The points follow from the bar's extent. Centred on (100, 50) it spans x 80 to 120 and y 45 to
// 55; a quarter turn makes that x 95 to 105 and y 30 to 70. In the last case mirroring comes
// before turning: the bar first reaches left from its anchor to x = 60, and the clockwise turn
// then swings that end up to y = 90. With the two steps swapped it would hang downwards.
TEST_F(RenderScene, SpritePlacementFollowsPositionAnchorRotationAndMirroring) {
    // clang-format off
    const std::vector<Placement> cases = {
        {"centred anchor", {100, 50}, {0.5f, 0.5f}, 0, 1, {{82, 50}, {118, 50}}, {{100, 58}, {125, 50}}},
        {"lower-left anchor", {100, 50}, {0, 0}, 0, 1, {{102, 52}, {138, 58}}, {{98, 52}, {102, 48}}},
        {"quarter turn", {100, 50}, {0.5f, 0.5f}, 90, 1, {{100, 32}, {100, 68}}, {{115, 50}, {85, 50}}},
        // Clockwise as drawn: turning about the left end swings the bar downwards.
        {"turn about its end", {100, 50}, {0, 0.5f}, 90, 1, {{100, 40}, {100, 22}}, {{100, 60}, {120, 50}}},
        {"mirrored", {100, 50}, {0, 0}, 0, -1, {{98, 52}, {62, 58}}, {{102, 52}, {58, 52}}},
        {"mirrored and turned", {100, 50}, {0, 0.5f}, 90, -1, {{100, 60}, {100, 88}}, {{100, 40}}},
    };
    // clang-format on
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = sceneWithBackground();
        auto bar = Sprite::createWithTexture(Texture::create(solid(40, 10, kRed)));
        bar->setPosition(c.position);
        bar->setAnchorPoint(c.anchor);
        bar->setRotation(c.rotation);
        // A negative scale mirrors the bar about its anchor, not about its middle: with the anchor
        // at its left end at x = 100, it covers x 60 to 100 instead of 100 to 140.
        bar->setScaleX(c.scaleX);
        scene->addChild(bar);
        const Image img = renderScene(scene);
        for (auto [x, y] : c.covered)
            EXPECT_TRUE(near(at(img, x, y), kRed)) << x << "," << y << " " << str(at(img, x, y));
        for (auto [x, y] : c.uncovered)
            EXPECT_TRUE(near(at(img, x, y), kBackground))
                << x << "," << y << " " << str(at(img, x, y));
    }
}

TEST_F(RenderScene, OpacityCascadesFromParentToChild) {
    auto scene = sceneWithBackground();
    auto parent = Node::create();
    // Only the parent is faded; the sprite keeps its own full opacity, so a blended pixel can come
    // only from the parent's value reaching the child.
    parent->setOpacity(128);
    auto sprite = Sprite::createWithTexture(Texture::create(solid(20, 20, {255, 255, 255, 255})));
    sprite->setPosition(50, 50);
    parent->addChild(sprite);
    scene->addChild(parent);
    const Image img = renderScene(scene);
    // Half white over the background.
    const Color4B expected{uint8_t((255 + 20) / 2), uint8_t((255 + 40) / 2),
                           uint8_t((255 + 60) / 2), 255};
    // 128 of 255 is slightly more than half, and blending rounds, so a tolerance of 4 is allowed
    // around the halved sums, such as 137 for red.
    EXPECT_TRUE(near(at(img, 50, 50), expected, 4)) << str(at(img, 50, 50));
}

// A white sprite takes on its tint unchanged, because the colour multiplies the texture. The
// additive sprite adds its 100 to each background channel: 20, 40 and 60 become 120, 140 and 160.
// Normal blending of this opaque grey would give 100 in all three.
TEST_F(RenderScene, ColourTintsTheSpriteAndAdditiveBlendAdds) {
    auto scene = sceneWithBackground();
    auto tinted = Sprite::createWithTexture(Texture::create(solid(20, 20, {255, 255, 255, 255})));
    tinted->setColor({0, 0, 255});
    tinted->setPosition(30, 50);
    scene->addChild(tinted);
    auto glow = Sprite::createWithTexture(Texture::create(solid(20, 20, {100, 100, 100, 255})));
    glow->setBlendMode(BlendMode::Additive);
    glow->setPosition(150, 50);
    scene->addChild(glow);
    const Image img = renderScene(scene);
    EXPECT_TRUE(near(at(img, 30, 50), {0, 0, 255, 255})) << str(at(img, 30, 50));
    EXPECT_TRUE(near(at(img, 150, 50), {120, 140, 160, 255})) << str(at(img, 150, 50));
}

TEST_F(RenderScene, ClippingNodeHidesWhatLiesOutsideItsRect) {
    auto scene = sceneWithBackground();
    auto clip = ClippingNode::create({50, 50});
    clip->setPosition(20, 20);
    auto big = LayerColor::create(kRed, 150, 70);
    clip->getContainer()->addChild(big);
    // The offset moves the content, not the window. The layer then spans x 10 to 160 and y 20 to
    // 90, while the window stays at 20 to 70 both ways. So (100, 40) and (40, 80) lie on the
    // layer, and only clipping can leave the background there.
    clip->setContentOffset({-10, 0});
    scene->addChild(clip);
    const Image img = renderScene(scene);
    EXPECT_TRUE(near(at(img, 40, 40), kRed)) << str(at(img, 40, 40));
    EXPECT_TRUE(near(at(img, 100, 40), kBackground)) << str(at(img, 100, 40));
    EXPECT_TRUE(near(at(img, 40, 80), kBackground)) << str(at(img, 40, 80));
}

TEST_F(RenderScene, ClippingNodeScrollsItsContentOverTime) {
    auto scene = sceneWithBackground();
    auto clip = ClippingNode::create({50, 50});
    scene->addChild(clip);
    // The scroll needs a running scene, because it moves on as the director's clock is advanced.
    director().runWithScene(scene);
    clip->setContentOffsetInDuration({-100, 0}, 1);
    advance(0.5);
    const float halfway = clip->getContentOffset().x;
    EXPECT_LT(halfway, -50); // eases out: more than half the way at half the time
    EXPECT_GT(halfway, -100);
    clip->setContentOffsetInDuration({0, 0}, 0.5f); // a new scroll replaces the running one
    advance(0.6);
    EXPECT_EQ(clip->getContentOffset(), Vec2(0, 0));
    clip->setContentOffsetInDuration({-30, 0}, 1);
    // Had the earlier scroll kept running, the second that follows would carry the content on to
    // (-30, 0).
    clip->setContentOffset({-10, -10}); // setting it outright stops the scroll
    advance(1);
    EXPECT_EQ(clip->getContentOffset(), Vec2(-10, -10));
}

TEST_F(RenderScene, PaintedPixelsShowAfterMarkDirty) {
    auto scene = sceneWithBackground();
    auto tex = Texture::create(solid(20, 20, kRed));
    auto sprite = Sprite::createWithTexture(tex);
    sprite->setPosition(50, 50);
    scene->addChild(sprite);
    // Drawing once before the pixels change matters: the renderer has by then shown the red
    // version, so the next frame can be right only if the change is picked up.
    EXPECT_TRUE(near(at(renderScene(scene), 50, 50), kRed));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            std::fill_n(tex->pixels().pixel(x, y), 4, 0); // rubbed out
    // This has to follow the writes, as it is what tells the renderer that the pixels differ from
    // those already drawn.
    tex->markDirty();
    EXPECT_TRUE(near(at(renderFrame(), 50, 50), kBackground)) << str(at(renderFrame(), 50, 50));
    // A new texture in place of a dropped one is uploaded afresh.
    sprite->setTexture(Texture::create(solid(20, 20, {0, 255, 0, 255})));
    // The sprite already holds the new texture, so this gives up the test's own hold on the old
    // one before the next frame is drawn.
    tex.reset();
    EXPECT_TRUE(near(at(renderFrame(), 50, 50), {0, 255, 0, 255}));
}

// Frame and design size are equal here, so one design unit is one pixel and the sample points
// below can be read as scene coordinates.
class SampleScene : public bwtest::RenderFixture {
protected:
    Size frameSize() const override { return {1136, 640}; }
    Size designSize() const override { return {1136, 640}; }
};

TEST_F(SampleScene, ShowsSkyGroundCarTitleAndBubbles) {
    auto scene = createSampleScene();
    director().runWithScene(scene);
    advance(2);
    const Image img = renderFrame();
    // Setting this environment variable to a path keeps the frame as a picture to look at; the
    // result of saving has no effect on the test.
    if (const char* out = std::getenv("BW_SAMPLE_PNG"))
        img.savePNG(out);
    EXPECT_TRUE(near(at(img, 5, 600), {120, 200, 255, 255})) << str(at(img, 5, 600));
    EXPECT_TRUE(near(at(img, 5, 20), {110, 200, 90, 255})) << str(at(img, 5, 20));
    // The cast gives null both when no child has the tag and when the child is of another type, so
    // one check covers both.
    EXPECT_NE(dynamic_cast<Sprite*>(scene->getChildByTag(kSampleCar)), nullptr);
    EXPECT_NE(dynamic_cast<Label*>(scene->getChildByTag(kSampleTitle)), nullptr);
    auto* bubbles = dynamic_cast<ParticleSystem*>(scene->getChildByTag(kSampleBubbles));
    ASSERT_NE(bubbles, nullptr);
    EXPECT_GT(bubbles->getParticleCount(), 5u);
    // The title is dark blue text somewhere near the top middle.
    int dark = 0;
    // The window is 400 wide and centred on x = 568, the middle of the frame. The sky's red of 120
    // fails the limit of 80, so plain sky is not counted as text.
    for (int y = 480; y < 580; ++y)
        for (int x = 368; x < 768; ++x)
            dark += at(img, x, y).r < 80 && at(img, x, y).b > 80;
    EXPECT_GT(dark, 500);
    EXPECT_TRUE(log->lines.empty());
}

} // namespace
