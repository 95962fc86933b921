// Particle files of every effect and their textures; the tablet variants cover the wider
// screen with larger particles.
#include "families.hpp"
#include "plist.hpp"
#include "shapes.hpp"

#include <array>
#include <string>

namespace assetgen {

namespace {

// One particle effect with its defaults; an effect names just the fields that differ. Designated
// initialisers must follow the order of declaration, so moving a field here breaks the effects
// below. Angles are in degrees, with 90 up, 270 down and 30 up to the right. A steady effect holds
// about emissionRate * lifespan particles, which is what maxParticles has to allow for: the flower
// stars need 10 * 1.2 = 12.
struct Effect {
    int maxParticles = 0;
    // Only the cured burst sets a duration; 200 a second for 0.3 s makes its 60 stars.
    double duration = -1, emissionRate = 0;
    double lifespan = 1, lifespanVar = 0;
    double angle = 90, angleVar = 0, speed = 0, speedVar = 0;
    double gravityX = 0, gravityY = 0, sourceVarX = 0, sourceVarY = 0;
    double startSize = 10, startSizeVar = 0, finishSize = 10, finishSizeVar = 0;
    double rotationStart = 0, rotationStartVar = 0, rotationEnd = 0, rotationEndVar = 0;
    // The variances write out all four zeros because a Color's alpha would otherwise default to 1.
    Color start = palette::white, startVar = {0, 0, 0, 0};
    Color finish = palette::white, finishVar = {0, 0, 0, 0};
    bool additive = false;
    const char* texture = "star.png";
};

// Works on its own copy, so the shared effect stays as it is for the plain file. Lifespan, angles,
// rotation and colours are kept, so the effect has the same timing and look, only larger and
// denser.
Effect forTablet(Effect e) {
    // Multiplying before the integer division matters: 100 * 4 / 3 is 133, while 100 * (4 / 3)
    // would stay 100. The emission rate grows by the same ratio, so the cap still fits the flow.
    e.maxParticles = e.maxParticles * 4 / 3;
    e.emissionRate *= 4.0 / 3.0;
    // Speed and gravity grow together, so a path keeps its shape at 1.2 times the size: bubbles go
    // from speed 140 to 168 and from size 44 to 52.8. `gravityX` is not scaled; no effect here
    // sets it.
    for (double* v : {&e.speed, &e.speedVar, &e.startSize, &e.startSizeVar, &e.finishSize,
                      &e.finishSizeVar, &e.gravityY}) {
        *v *= 1.2;
    }
    // The bubbles' 480, half of 960, becomes 513.6, just over half of 1024, so they still reach
    // both edges.
    e.sourceVarX *= 1.07; // 1024 against 960 units of width
    e.sourceVarY *= 1.2;
    return e;
}

// Turns an effect into plist text. The keys are spelled out apart from the field names (`lifespan`
// is written as particleLifespan), so renaming a field leaves the files unchanged, while a new
// field needs its own entry here.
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
    // Spreads one colour over four keys, such as startColorRed to startColorAlpha, with the
    // channels left at 0 to 1. The four calls below add 16 entries to the dictionary.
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

// Bubbles rise from the bottom edge across the whole width.
const Effect bubbles{.maxParticles = 100,
                     .emissionRate = 40,
                     .lifespan = 3.0,
                     .lifespanVar = 0.8,
                     .angleVar = 15,
                     .speed = 140,
                     .speedVar = 60,
                     .gravityY = 30,
                     .sourceVarX = 480,
                     .startSize = 44,
                     .startSizeVar = 24,
                     .finishSize = 56,
                     .finishSizeVar = 20,
                     .start = palette::white.withAlpha(0.9),
                     .startVar = {0.1, 0.1, 0.1, 0.1},
                     .finish = palette::white.withAlpha(0.5),
                     .texture = "bubble.png"};
// A short burst of golden stars that fall back: something got better.
const Effect cured{.maxParticles = 60,
                   .duration = 0.3,
                   .emissionRate = 200,
                   .lifespan = 0.9,
                   .lifespanVar = 0.3,
                   .angleVar = 180,
                   .speed = 260,
                   .speedVar = 80,
                   .gravityY = -300,
                   .sourceVarX = 20,
                   .sourceVarY = 20,
                   .startSize = 36,
                   .startSizeVar = 12,
                   .finishSize = 6,
                   .finishSizeVar = 4,
                   .rotationStartVar = 180,
                   .rotationEnd = 360,
                   .rotationEndVar = 180,
                   .start = palette::gold,
                   .startVar = {0.1, 0.2, 0.2, 0},
                   .finish = palette::white.withAlpha(0),
                   .additive = true};
// Water falling from the shower head.
const Effect showerWater{.maxParticles = 150,
                         .emissionRate = 220,
                         .lifespan = 0.7,
                         .lifespanVar = 0.2,
                         .angle = 270,
                         .angleVar = 12,
                         .speed = 420,
                         .speedVar = 60,
                         .gravityY = -600,
                         .sourceVarX = 18,
                         .sourceVarY = 4,
                         .startSize = 14,
                         .startSizeVar = 6,
                         .finishSize = 8,
                         .finishSizeVar = 4,
                         .start = palette::water.withAlpha(0.9),
                         .startVar = {0.1, 0.1, 0.1, 0.1},
                         .finish = palette::waterDeep.withAlpha(0.2),
                         .texture = "drop.png"};
// Twinkles all over the car.
const Effect sparkle{.maxParticles = 60,
                     .emissionRate = 60,
                     .lifespan = 1.0,
                     .lifespanVar = 0.4,
                     .angleVar = 360,
                     .speed = 40,
                     .speedVar = 20,
                     .sourceVarX = 300,
                     .sourceVarY = 200,
                     .startSize = 40,
                     .startSizeVar = 20,
                     .finishSize = 0,
                     .rotationStartVar = 90,
                     .rotationEnd = 180,
                     .rotationEndVar = 90,
                     .start = palette::sparkle,
                     .startVar = {0, 0.1, 0.3, 0},
                     .finish = palette::gold.withAlpha(0),
                     .additive = true};
// A puff of scented hearts, up and to the right.
const Effect spray{.maxParticles = 80,
                   .emissionRate = 90,
                   .lifespan = 0.8,
                   .lifespanVar = 0.2,
                   .angle = 30,
                   .angleVar = 15,
                   .speed = 160,
                   .speedVar = 40,
                   .gravityY = 20,
                   .sourceVarX = 4,
                   .sourceVarY = 4,
                   .startSize = 18,
                   .startSizeVar = 8,
                   .finishSize = 50,
                   .finishSizeVar = 14,
                   .rotationStartVar = 40,
                   .rotationEndVar = 40,
                   .start = palette::flowerPetal.withAlpha(0.8),
                   .startVar = {0.1, 0.1, 0.1, 0.1},
                   .finish = palette::buttonPink.withAlpha(0),
                   .texture = "heart.png"};

// Little stars that pop up from the bottom of a flower mark and drop away.
Effect flowerStars(const Color& c) {
    // With mean values, a star sent straight up at 60 against gravity -120 turns after 0.5 s, 15
    // units up, and ends its 1.2 s about 14 below its start. Only alpha varies, so every star
    // keeps the hue of its flower; it starts 30% lighter and fades to clear in the same colour.
    return {.maxParticles = 12,
            .emissionRate = 10,
            .lifespan = 1.2,
            .lifespanVar = 0.3,
            .angleVar = 40,
            .speed = 60,
            .speedVar = 20,
            .gravityY = -120,
            .sourceVarX = 8,
            .sourceVarY = 2,
            .startSize = 12,
            .startSizeVar = 4,
            .finishSize = 4,
            .finishSizeVar = 2,
            .rotationStartVar = 90,
            .rotationEnd = 180,
            .rotationEndVar = 90,
            .start = c.tint(0.3),
            .startVar = {0, 0, 0, 0.1},
            .finish = c.withAlpha(0),
            .additive = true};
}

// A faint middle inside a bright rim, with a white glint at the upper left.
Canvas bubbleTexture() {
    Canvas c(64, 64);
    // The gradient runs from radius 20 to 30, so the stop at 0.8 puts the rim at radius 28. Inside
    // radius 20 cairo extends the first stop, which gives the faint middle. The last stop is clear
    // at radius 30, where the arc ends, so no hard edge shows.
    cairo_pattern_t* g = cairo_pattern_create_radial(32, 32, 20, 32, 32, 30);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.15);
    cairo_pattern_add_color_stop_rgba(g, 0.8, 0.85, 0.95, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(c.cr(), g);
    cairo_arc(c.cr(), 32, 32, 30, 0, 6.2832);
    cairo_fill(c.cr());
    // The context holds its own reference to the source, so this one, from the create call, has to
    // be released here.
    cairo_pattern_destroy(g);
    flat(
        c.cr(), [](cairo_t* p) { ellipse(p, 22, 20, 8, 5); }, palette::white);
    return c;
}

// A four-pointed star with a disc over its centre. The disc's radius of 10 is larger than the
// star's inner 7, so it fills the notches and gives a round core. It is plain white because one
// texture serves effects of many colours, which come from the plists.
Canvas starTexture() {
    Canvas c(64, 64);
    flat(
        c.cr(), [](cairo_t* p) { star(p, 32, 32, 30, 7, 4); }, palette::white);
    flat(
        c.cr(), [](cairo_t* p) { circle(p, 32, 32, 10); }, palette::white);
    return c;
}

// Half the size of the star is enough: the largest drop is (14 + 6) * 1.2 = 24 units, on the
// tablet.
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

// Textures go beside the plists, which name them by bare file name. An effect that uses a new
// texture needs that picture written here too.
void writeParticles(const AssetTree& tree) {
    const std::string dir = "particles/";
    tree.png(dir + "bubble.png", bubbleTexture());
    tree.png(dir + "star.png", starTexture());
    tree.png(dir + "drop.png", dropTexture());
    tree.png(dir + "heart.png", heartTexture());
    // The file names differ from the names in this source: `sparkle` becomes dressblink.plist, for
    // one. With `tablet` set, a second file with the suffix -ipad is written. The entries refer to
    // the effects above and do not copy them.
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
    // The order sets the file numbers: star1.plist is teal and star5.plist is petal pink.
    const std::array<Color, 5> kinds{palette::buttonTeal, palette::buttonYellow, palette::grass,
                                     palette::buttonOrange, palette::flowerPetal};
    // The flower plists keep the default texture name, star.png, so their folder gets its own
    // copy.
    tree.png("characters/role/flower/star.png", starTexture());
    // Files count from 1 and the array from 0, so star3.plist takes kinds[2], the grass green. The
    // bound of 5 must change together with the array's size.
    for (int k = 1; k <= 5; ++k) {
        tree.text("characters/role/flower/star" + std::to_string(k) + ".plist",
                  document(flowerStars(kinds[k - 1])));
    }
}

} // namespace assetgen
