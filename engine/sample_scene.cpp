/*
 * Paints a car, a wheel and a bubble into images in memory and joins them with two colour layers,
 * a title and a particle system into one scene. Each texture function fills a Painter and moves
 * its image into a Texture; later shapes cover earlier ones, so the order of calls is the order of
 * layers. Positions come from the director's visible origin and size, read once while the scene is
 * built, so a later change of size does not move the nodes. The motion comes from endless actions
 * started on the nodes here.
 */
#include "sample_scene.h"

#include "action.h"
#include "director.h"
#include "drawables.h"
#include "particles.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Signed-distance painting with a one-pixel soft edge, enough for cartoon shapes.
struct Painter {
    Image img;
    explicit Painter(int w, int h) : img(w, h) {}

    // Source-over on straight alpha: each colour is weighted by its share of the result and
    // divided by the combined alpha. White at alpha 90 over the opaque car red (235, 60, 60) gives
    // (242, 129, 129), still opaque.
    void blend(int x, int y, Color4B c, float coverage) {
        // Leaving on zero coverage also keeps outA, the divisor below, above zero for the colours
        // used here, none of which has alpha 0.
        if (x < 0 || y < 0 || x >= img.width || y >= img.height || coverage <= 0)
            return;
        uint8_t* p = img.pixel(x, y);
        const float a = std::min(1.0f, coverage) * float(c.a) / 255;
        const float da = float(p[3]) / 255, outA = a + da * (1 - a);
        const uint8_t src[3] = {c.r, c.g, c.b};
        for (int k = 0; k < 3; ++k)
            p[k] = uint8_t(std::lround((float(src[k]) * a + float(p[k]) * da * (1 - a)) / outA));
        p[3] = uint8_t(std::lround(outA * 255));
    }

    // Rounded rectangle centred at (cx, cy) with half sizes (hw, hh) and corner radius r.
    void roundedRect(float cx, float cy, float hw, float hh, float r, Color4B c) {
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                // The + 0.5 measures from the pixel's centre. qx and qy are negative within the
                // part of the shape that the corner radius leaves straight.
                const float qx = std::abs(float(x) + 0.5f - cx) - (hw - r);
                const float qy = std::abs(float(y) + 0.5f - cy) - (hh - r);
                // Distance to the edge in pixels, negative inside. For the circle of radius 3.5 at
                // (11, 11), pixel (14, 10) has its centre about 3.54 away, so outside is 0.04 and
                // the coverage 0.46.
                const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                                      std::min(std::max(qx, qy), 0.0f) - r;
                blend(x, y, c, 0.5f - outside);
            }
    }

    void circle(float cx, float cy, float radius, Color4B c) {
        // With half sizes equal to the radius no straight part is left, so the distance is simply
        // measured from the centre.
        roundedRect(cx, cy, radius, radius, radius, c);
    }
};

constexpr Color4B kOutline{30, 40, 110, 255};

TexturePtr carTexture() {
    Painter p(260, 150);
    // Image rows run downwards, so the body at y 95 lies below the cabin at y 52. An outline is a
    // full shape in the dark colour with a fill 6 pixels smaller painted over it.
    p.roundedRect(130, 95, 124, 50, 40, kOutline);
    p.roundedRect(130, 95, 118, 44, 36, {235, 60, 60, 255});
    p.roundedRect(140, 52, 70, 38, 30, kOutline);
    p.roundedRect(140, 52, 64, 32, 26, {235, 60, 60, 255});
    p.roundedRect(140, 54, 52, 22, 16, {170, 225, 255, 255});
    p.circle(122, 52, 7, {255, 255, 255, 255});
    p.circle(158, 52, 7, {255, 255, 255, 255});
    p.circle(124, 53, 3.5f, kOutline);
    p.circle(160, 53, 3.5f, kOutline);
    p.roundedRect(100, 80, 40, 8, 8, {255, 255, 255, 90}); // highlight
    return Texture::create(std::move(p.img), "sample:car");
}

TexturePtr wheelTexture() {
    Painter p(64, 64);
    p.circle(32, 32, 31, kOutline);
    p.circle(32, 32, 26, {60, 60, 70, 255});
    p.circle(32, 32, 13, {200, 200, 210, 255});
    p.roundedRect(32, 32, 3, 12, 3, kOutline); // a spoke, so the turning shows
    return Texture::create(std::move(p.img), "sample:wheel");
}

TexturePtr bubbleTexture() {
    Painter p(32, 32);
    p.circle(16, 16, 15, {255, 255, 255, 200});
    p.circle(16, 16, 12, {200, 240, 255, 90});
    p.circle(11, 11, 3.5f, {255, 255, 255, 255});
    return Texture::create(std::move(p.img), "sample:bubble");
}

ParticleConfig bubbleConfig() {
    ParticleConfig c;
    // Ten bubbles a second living up to 3.5 seconds make about 35 at once, which stays under this
    // cap.
    c.maxParticles = 40;
    c.emissionRate = 10;
    c.life = 3;
    c.lifeVar = 0.5f;
    c.angle = 90;
    c.angleVar = 20;
    c.speed = 80;
    c.speedVar = 20;
    c.gravity = {0, 10};
    c.sourcePositionVar = {300, 0};
    c.startSize = 30;
    c.startSizeVar = 10;
    c.endSize = 44;
    c.startColor = {1, 1, 1, 0.9f};
    c.endColor = {1, 1, 1, 0};
    c.texture = bubbleTexture();
    return c;
}

} // namespace

ScenePtr createSampleScene() {
    Director& d = Director::getInstance();
    const Size size = d.getVisibleSize();
    const Vec2 origin = d.getVisibleOrigin();
    auto scene = Scene::create();

    auto sky = LayerColor::create({120, 200, 255, 255}, size.width, size.height);
    sky->setPosition(origin);
    scene->addChild(sky, -10);
    auto ground = LayerColor::create({110, 200, 90, 255}, size.width, size.height * 0.25f);
    ground->setPosition(origin);
    scene->addChild(ground, -9);

    auto car = Sprite::createWithTexture(carTexture());
    // Sprites are anchored at their centre, so 75, half the picture's 150 rows, rests its lower
    // edge on top of the ground.
    car->setPosition(origin.x + size.width / 2, origin.y + size.height * 0.25f + 75);
    scene->addChild(car, 0, kSampleCar);
    const TexturePtr wheel = wheelTexture();
    for (float x : {60.0f, 200.0f}) {
        auto w = Sprite::createWithTexture(wheel);
        w->setPosition(x, 30);
        // Each wheel gets an action of its own, since the scheduler refuses one that is already
        // running; the texture can be shared.
        w->runAction(RepeatForever(RotateBy(1.5f, 360)));
        car->addChild(w);
    }
    // The two moves cancel out, so the car does not drift however often the sequence repeats.
    car->runAction(RepeatForever(
        Sequence({EaseSineInOut(MoveBy(0.8f, {0, 12})), EaseSineInOut(MoveBy(0.8f, {0, -12}))})));

    auto title = Label::create("Bubbly Wheels", "Marker Felt", 72);
    title->setColor({30, 40, 110});
    title->setPosition(origin.x + size.width / 2, origin.y + size.height * 0.82f);
    title->runAction(RepeatForever(
        Sequence({EaseSineInOut(ScaleTo(1, 1.08f)), EaseSineInOut(ScaleTo(1, 1.0f))})));
    scene->addChild(title, 5, kSampleTitle);

    auto bubbles = ParticleSystem::createWithConfig(bubbleConfig());
    bubbles->setPosition(origin.x + size.width / 2, origin.y + size.height * 0.2f);
    scene->addChild(bubbles, 3, kSampleBubbles);
    return scene;
}

} // namespace eng
