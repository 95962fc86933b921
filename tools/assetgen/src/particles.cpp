// Particle files of every effect and their textures; the tablet variants cover the wider
// screen with larger particles.
#include "families.hpp"
#include "plist.hpp"
#include "shapes.hpp"

#include <array>
#include <string>

namespace assetgen {

namespace {

struct Effect {
    int maxParticles;
    double duration, emissionRate;
    double lifespan, lifespanVar;
    double angle, angleVar, speed, speedVar;
    double gravityX, gravityY, sourceVarX, sourceVarY;
    double startSize, startSizeVar, finishSize, finishSizeVar;
    double rotationStart, rotationStartVar, rotationEnd, rotationEndVar;
    Color start, startVar, finish, finishVar;
    bool additive;
    const char* texture;
};

Effect forTablet(Effect e) {
    e.maxParticles = e.maxParticles * 4 / 3;
    e.emissionRate *= 4.0 / 3.0;
    for (double* v : {&e.speed, &e.speedVar, &e.startSize, &e.startSizeVar, &e.finishSize,
                      &e.finishSizeVar, &e.gravityY}) {
        *v *= 1.2;
    }
    e.sourceVarX *= 1.07; // 1024 against 960 units of width
    e.sourceVarY *= 1.2;
    return e;
}

std::string document(const Effect& e) {
    plist::Dict d{
        {"maxParticles", e.maxParticles},
        {"duration", e.duration},
        {"emissionRate", e.emissionRate},
        {"particleLifespan", e.lifespan},
        {"particleLifespanVariance", e.lifespanVar},
        {"angle", e.angle},
        {"angleVariance", e.angleVar},
        {"speed", e.speed},
        {"speedVariance", e.speedVar},
        {"gravityx", e.gravityX},
        {"gravityy", e.gravityY},
        {"sourcePositionVariancex", e.sourceVarX},
        {"sourcePositionVariancey", e.sourceVarY},
        {"startParticleSize", e.startSize},
        {"startParticleSizeVariance", e.startSizeVar},
        {"finishParticleSize", e.finishSize},
        {"finishParticleSizeVariance", e.finishSizeVar},
        {"rotationStart", e.rotationStart},
        {"rotationStartVariance", e.rotationStartVar},
        {"rotationEnd", e.rotationEnd},
        {"rotationEndVariance", e.rotationEndVar},
        {"blendAdditive", e.additive},
        {"textureFileName", e.texture},
    };
    const auto colour = [&](const std::string& prefix, const Color& c) {
        d.emplace(prefix + "Red", c.r);
        d.emplace(prefix + "Green", c.g);
        d.emplace(prefix + "Blue", c.b);
        d.emplace(prefix + "Alpha", c.a);
    };
    colour("startColor", e.start);
    colour("startColorVariance", e.startVar);
    colour("finishColor", e.finish);
    colour("finishColorVariance", e.finishVar);
    return plist::document(d);
}

constexpr Color none{0, 0, 0, 0};

const Effect bubbles{100,
                     -1,
                     40,
                     3.0,
                     0.8,
                     90,
                     15,
                     140,
                     60,
                     0,
                     30,
                     480,
                     0,
                     44,
                     24,
                     56,
                     20,
                     0,
                     0,
                     0,
                     0,
                     palette::white.withAlpha(0.9),
                     {0.1, 0.1, 0.1, 0.1},
                     palette::white.withAlpha(0.5),
                     none,
                     false,
                     "bubble.png"};
const Effect cured{60,
                   0.3,
                   200,
                   0.9,
                   0.3,
                   90,
                   180,
                   260,
                   80,
                   0,
                   -300,
                   20,
                   20,
                   36,
                   12,
                   6,
                   4,
                   0,
                   180,
                   360,
                   180,
                   palette::gold,
                   {0.1, 0.2, 0.2, 0},
                   palette::white.withAlpha(0),
                   none,
                   true,
                   "star.png"};
const Effect showerWater{150,
                         -1,
                         220,
                         0.7,
                         0.2,
                         270,
                         12,
                         420,
                         60,
                         0,
                         -600,
                         18,
                         4,
                         14,
                         6,
                         8,
                         4,
                         0,
                         0,
                         0,
                         0,
                         palette::water.withAlpha(0.9),
                         {0.1, 0.1, 0.1, 0.1},
                         palette::waterDeep.withAlpha(0.2),
                         none,
                         false,
                         "drop.png"};
const Effect sparkle{60,
                     -1,
                     60,
                     1.0,
                     0.4,
                     90,
                     360,
                     40,
                     20,
                     0,
                     0,
                     300,
                     200,
                     40,
                     20,
                     0,
                     0,
                     0,
                     90,
                     180,
                     90,
                     palette::sparkle,
                     {0, 0.1, 0.3, 0},
                     palette::gold.withAlpha(0),
                     none,
                     true,
                     "star.png"};
const Effect spray{80,
                   -1,
                   90,
                   0.8,
                   0.2,
                   30,
                   15,
                   160,
                   40,
                   0,
                   20,
                   4,
                   4,
                   18,
                   8,
                   50,
                   14,
                   0,
                   40,
                   0,
                   40,
                   palette::flowerPetal.withAlpha(0.8),
                   {0.1, 0.1, 0.1, 0.1},
                   palette::buttonPink.withAlpha(0),
                   none,
                   false,
                   "heart.png"};

Effect flowerStars(const Color& c) {
    return {12,
            -1,
            10,
            1.0,
            0.3,
            90,
            360,
            12,
            6,
            0,
            0,
            14,
            14,
            14,
            4,
            2,
            1,
            0,
            90,
            180,
            90,
            c.tint(0.3),
            {0, 0, 0, 0.1},
            c.withAlpha(0),
            none,
            true,
            "star.png"};
}

Canvas bubbleTexture() {
    Canvas c(64, 64);
    cairo_pattern_t* g = cairo_pattern_create_radial(32, 32, 20, 32, 32, 30);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.15);
    cairo_pattern_add_color_stop_rgba(g, 0.8, 0.85, 0.95, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(c.cr(), g);
    cairo_arc(c.cr(), 32, 32, 30, 0, 6.2832);
    cairo_fill(c.cr());
    cairo_pattern_destroy(g);
    flat(
        c.cr(), [](cairo_t* p) { ellipse(p, 22, 20, 8, 5); }, palette::white);
    return c;
}

Canvas starTexture() {
    Canvas c(64, 64);
    flat(
        c.cr(), [](cairo_t* p) { star(p, 32, 32, 30, 7, 4); }, palette::white);
    flat(
        c.cr(), [](cairo_t* p) { circle(p, 32, 32, 10); }, palette::white);
    return c;
}

Canvas dropTexture() {
    Canvas c(32, 32);
    flat(
        c.cr(), [](cairo_t* p) { waterDrop(p, 16, 16, 30, false); }, palette::white);
    return c;
}

Canvas heartTexture() {
    Canvas c(48, 48);
    flat(
        c.cr(), [](cairo_t* p) { heart(p, 24, 26, 40, false); }, palette::white);
    return c;
}

} // namespace

void writeParticles(const AssetTree& tree) {
    const std::string dir = "particles/";
    tree.png(dir + "bubble.png", bubbleTexture());
    tree.png(dir + "star.png", starTexture());
    tree.png(dir + "drop.png", dropTexture());
    tree.png(dir + "heart.png", heartTexture());
    const struct {
        const char* name;
        const Effect& effect;
        bool tablet;
    } effects[] = {{"bubbles", bubbles, true},
                   {"curedParticles", cured, false},
                   {"shower", showerWater, true},
                   {"dressblink", sparkle, true},
                   {"spraying", spray, false}};
    for (const auto& e : effects) {
        tree.text(dir + e.name + ".plist", document(e.effect));
        if (e.tablet) {
            tree.text(dir + e.name + "-ipad.plist", document(forTablet(e.effect)));
        }
    }
    const std::array<Color, 5> kinds{palette::buttonTeal, palette::buttonYellow, palette::grass,
                                     palette::buttonOrange, palette::flowerPetal};
    tree.png("characters/role/flower/star.png", starTexture());
    for (int k = 1; k <= 5; ++k) {
        tree.text("characters/role/flower/star" + std::to_string(k) + ".plist",
                  document(flowerStars(kinds[k - 1])));
    }
}

} // namespace assetgen
