/*
 * Simulates and draws a particle emitter described by a ParticleConfig. create() reads a plist
 * into a config, scales it and passes it to createWithConfig(), which fills the state and starts
 * emission. From onEnter() on, a timer calls update() every frame to add, age and remove
 * particles, and draw() makes a quad for each one that has a size. A system whose file could not
 * be read is still returned as a node, but stays unloaded, and update(), draw() and resetSystem()
 * then do nothing.
 */
#include "particles.h"

#include "director.h"
#include "log.h"
#include "plist.h"
#include "random.h"
#include "renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace eng {

namespace {

constexpr int kParticleLimit = 10000; // more than any effect needs; guards bad files
int g_fileScale = 1;
constexpr const char* kTimerKey = "particles.update";

// Colour, size and rotation change linearly: each delta is a rate per second, fixed at birth from
// the start and end values.
struct Particle {
    Vec2 origin;        // where the emitter was at birth: world (Free) or parent (Relative) space
    Vec2 pos, velocity; // from the origin, in the emitter's own axes and units
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float life = 0;
};

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Each channel takes its own random draw, so a variance can shift the hue as well as the
// brightness.
Color4F varied(const Color4F& base, const Color4F& var, Random& rng) {
    return {clamp01(base.r + var.r * rng.symmetric()), clamp01(base.g + var.g * rng.symmetric()),
            clamp01(base.b + var.b * rng.symmetric()), clamp01(base.a + var.a * rng.symmetric())};
}

uint8_t toByte(float v) {
    return uint8_t(std::lround(clamp01(v) * 255));
}

// A soft white dot for systems whose picture is missing.
TexturePtr defaultParticleTexture() {
    static const TexturePtr tex = [] {
        constexpr int n = 32;
        Image img(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
                const float fall = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
                uint8_t* p = img.pixel(x, y);
                p[0] = p[1] = p[2] = 255;
                // Halfway out, `fall` is 0.5 and alpha 0.375, or 96 as a byte. The factor 1.5
                // takes the value past 1 near the centre, where toByte() clamps it to a solid
                // core.
                p[3] = toByte(fall * fall * 1.5f);
            }
        return Texture::create(std::move(img), "particle:dot");
    }();
    return tex;
}

} // namespace

ParticleConfig ParticleConfig::fromPlist(const PlistValue& root, const std::string& folder) {
    auto num = [&](const char* key, float fallback) {
        const PlistValue* v = root.get(key);
        return v ? float(v->number(fallback)) : fallback;
    };
    auto color = [&](const char* prefix, Color4F fallback) {
        const std::string p = prefix;
        return Color4F{num((p + "Red").c_str(), fallback.r), num((p + "Green").c_str(), fallback.g),
                       num((p + "Blue").c_str(), fallback.b),
                       num((p + "Alpha").c_str(), fallback.a)};
    };
    ParticleConfig c;
    c.maxParticles = int(num("maxParticles", float(c.maxParticles)));
    c.duration = num("duration", c.duration);
    c.life = std::max(0.0f, num("particleLifespan", c.life));
    c.lifeVar = num("particleLifespanVariance", 0);
    // Without an emissionRate, the rate that just keeps the system full: 100 particles living 2
    // seconds need 50 a second. A zero lifespan gives 0, avoiding the division.
    const float fullRate = c.life > 0 ? float(c.maxParticles) / c.life : 0;
    c.emissionRate = std::max(0.0f, num("emissionRate", fullRate));
    c.angle = num("angle", c.angle);
    c.angleVar = num("angleVariance", 0);
    c.speed = num("speed", 0);
    c.speedVar = num("speedVariance", 0);
    c.gravity = {num("gravityx", 0), num("gravityy", 0)};
    c.sourcePositionVar = {num("sourcePositionVariancex", 0), num("sourcePositionVariancey", 0)};
    c.startSize = num("startParticleSize", c.startSize);
    c.startSizeVar = num("startParticleSizeVariance", 0);
    c.endSize = num("finishParticleSize", c.endSize);
    c.endSizeVar = num("finishParticleSizeVariance", 0);
    c.startSpin = num("rotationStart", 0);
    c.startSpinVar = num("rotationStartVariance", 0);
    c.endSpin = num("rotationEnd", 0);
    c.endSpinVar = num("rotationEndVariance", 0);
    c.startColor = color("startColor", c.startColor);
    c.startColorVar = color("startColorVariance", c.startColorVar);
    c.endColor = color("finishColor", c.endColor);
    c.endColorVar = color("finishColorVariance", c.endColorVar);
    if (const PlistValue* v = root.get("blendAdditive"))
        c.additive = v->boolean(false);
    if (const PlistValue* v = root.get("textureFileName"); v && !v->string().empty()) {
        const std::string path = (std::filesystem::path(folder) / v->string()).string();
        c.texture = Director::getInstance().getTextureCache().addImage(path);
    }
    return c;
}

struct ParticleSystem::State {
    ParticleConfig config;
    bool loaded = false;
    std::vector<Particle> particles;
    float emitCounter = 0, elapsed = 0;
    Random rng{nextRandomSeed()};
};

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    auto ps = std::make_shared<ParticleSystem>();
    const std::string full = Director::getInstance().getFileUtils().fullPathForFilename(plistFile);
    if (full.empty()) {
        warnf("particles: missing file %s", plistFile.c_str());
        return ps;
    }
    auto root = loadPlistFile(full); // logs a malformed file itself
    if (!root)
        return ps;
    if (!root->isDict()) {
        warnf("particles: %s is not a particle file (no dict)", full.c_str());
        return ps;
    }
    ParticleConfig config =
        ParticleConfig::fromPlist(*root, std::filesystem::path(full).parent_path().string());
    config.maxParticles *= g_fileScale;
    config.emissionRate *= float(g_fileScale);
    // Only logs; createWithConfig() does the clamping. At scale 4, a file asking for 3000 becomes
    // 12000 and ends at 10000.
    if (config.maxParticles > kParticleLimit) {
        logf("particles: %s asks for %d particles, using %d", full.c_str(), config.maxParticles,
             kParticleLimit);
    }
    return createWithConfig(config);
}

// Affects systems created from files after the call; living ones and those made by
// createWithConfig() keep their own counts. Values below 1 count as 1.
void ParticleSystem::setFileParticleScale(int times) {
    g_fileScale = std::max(1, times);
}

std::shared_ptr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto ps = std::make_shared<ParticleSystem>();
    State& s = *ps->state_;
    s.config = config;
    // A negative count would turn into a huge limit when update() casts it to size_t.
    s.config.maxParticles = std::clamp(config.maxParticles, 0, kParticleLimit);
    if (!s.config.texture)
        s.config.texture = defaultParticleTexture();
    s.loaded = true;
    ps->resetSystem();
    return ps;
}

ParticleSystem::ParticleSystem() : state_(std::make_unique<State>()) {}

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::isLoaded() const {
    return state_->loaded;
}

void ParticleSystem::resetSystem() {
    if (!state_->loaded)
        return;
    active_ = true;
    state_->elapsed = 0;
    state_->emitCounter = 0;
    state_->particles.clear();
}

// Ends emission only: living particles go on until their lives run out, and resetSystem() is
// needed to emit again.
void ParticleSystem::stopSystem() {
    active_ = false;
    state_->elapsed = state_->config.duration;
    state_->emitCounter = 0;
}

size_t ParticleSystem::getParticleCount() const {
    return state_->particles.size();
}

void ParticleSystem::setDuration(float d) {
    state_->config.duration = d;
}

float ParticleSystem::getDuration() const {
    return state_->config.duration;
}

void ParticleSystem::setEmissionRate(float r) {
    state_->config.emissionRate = std::max(0.0f, r);
}

float ParticleSystem::getEmissionRate() const {
    return state_->config.emissionRate;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Interval 0 means every frame. The fixed key makes a second enter replace the timer instead
    // of adding one that would run the particles at double speed.
    schedule([this](float dt) { update(dt); }, 0, kTimerKey);
}

void ParticleSystem::update(float dt) {
    State& s = *state_;
    if (!s.loaded)
        return;
    const ParticleConfig& c = s.config;
    const size_t limit = size_t(c.maxParticles);
    if (active_ && c.emissionRate > 0) {
        const float interval = 1 / c.emissionRate;
        // Time is not saved up while the system is full, otherwise places falling free would be
        // refilled in a burst.
        if (s.particles.size() < limit)
            s.emitCounter += dt;
        // Taken once an update, so all particles born in it share an origin. Grouped leaves it at
        // zero, since those move with the emitter.
        Vec2 origin;
        if (positionType_ == PositionType::Free)
            origin = convertToWorldSpace({0, 0});
        else if (positionType_ == PositionType::Relative)
            origin = nodeToParentTransform().apply({0, 0});
        // At 10 a second the interval is 0.1: a step of 0.25 gives two births and carries 0.05
        // over to the next update, so no time is lost between frames.
        while (s.particles.size() < limit && s.emitCounter > interval) {
            s.emitCounter -= interval;
            Particle p;
            p.life = std::max(0.0f, c.life + c.lifeVar * s.rng.symmetric());
            p.origin = origin;
            p.pos = Vec2(c.sourcePositionVar.x * s.rng.symmetric(),
                         c.sourcePositionVar.y * s.rng.symmetric());
            const float a =
                (c.angle + c.angleVar * s.rng.symmetric()) * std::numbers::pi_v<float> / 180;
            const float speed = c.speed + c.speedVar * s.rng.symmetric();
            p.velocity = Vec2(std::cos(a), std::sin(a)) * speed;
            // A life of 0 gives zero rates instead of a division by zero; the loop below removes
            // such a particle in this same update.
            const float perLife = p.life > 0 ? 1 / p.life : 0;
            p.color = varied(c.startColor, c.startColorVar, s.rng);
            const Color4F end = varied(c.endColor, c.endColorVar, s.rng);
            p.deltaColor = {(end.r - p.color.r) * perLife, (end.g - p.color.g) * perLife,
                            (end.b - p.color.b) * perLife, (end.a - p.color.a) * perLife};
            p.size = std::max(0.0f, c.startSize + c.startSizeVar * s.rng.symmetric());
            // A negative endSize means the particle keeps its birth size, so deltaSize is 0.
            const float endSize =
                c.endSize < 0 ? p.size
                              : std::max(0.0f, c.endSize + c.endSizeVar * s.rng.symmetric());
            p.deltaSize = (endSize - p.size) * perLife;
            p.rotation = c.startSpin + c.startSpinVar * s.rng.symmetric();
            const float endSpin = c.endSpin + c.endSpinVar * s.rng.symmetric();
            p.deltaRotation = (endSpin - p.rotation) * perLife;
            s.particles.push_back(p);
        }
        s.elapsed += dt;
        // A negative duration emits until stopped. The clock stands still while the rate is 0, as
        // this block is then skipped.
        if (c.duration >= 0 && s.elapsed > c.duration)
            stopSystem();
    }
    for (size_t i = 0; i < s.particles.size();) {
        Particle& p = s.particles[i];
        p.life -= dt;
        if (p.life <= 0) {
            // The last particle fills the gap, which is cheaper than shifting the rest but does
            // not keep birth order. `i` stays put so the moved one is still updated this frame.
            p = s.particles.back();
            s.particles.pop_back();
            continue;
        }
        // Velocity changes before position, so gravity acts in the same step: from rest at -10
        // over 0.1 s, velocity becomes -1 and the move -0.1.
        p.velocity += c.gravity * dt;
        p.pos += p.velocity * dt;
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                   p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // Checking `active_` keeps a system in the tree through moments when it happens to have no
    // particles.
    if (autoRemove_ && !active_ && s.particles.empty() && getParent()) {
        auto keepAlive = self(); // the parent may hold the last reference
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const Affine& worldTransform) {
    const State& s = *state_;
    const uint8_t opacity = getDisplayedOpacity();
    if (!s.loaded || s.particles.empty() || opacity == 0)
        return;
    // Particles keep the emitter's current scale and turn; only where they are anchored
    // differs: Free ones where they were born in the world, Relative ones where they were born
    // in the parent, Grouped ones at the emitter.
    Vec2 worldShift;
    Affine toNode;
    if (positionType_ == PositionType::Free)
        worldShift = -convertToWorldSpace({0, 0});
    else if (positionType_ == PositionType::Relative)
        toNode = nodeToParentTransform().inverted();
    if (!std::isfinite(toNode.a) || !std::isfinite(worldTransform.a))
        return; // a collapsed emitter (scale 0) shows nothing
    const Color3B tint = getDisplayedColor();
    const BlendMode blend = s.config.additive ? BlendMode::Additive : BlendMode::Alpha;
    const Texture* tex = s.config.texture.get();
    for (const Particle& p : s.particles) {
        const float h = p.size / 2;
        if (h <= 0)
            continue;
        // Half the size is folded into the cosine and sine. For size 10 at 90 degrees, `cs` is 0
        // and `sn` is 5: `right` points down and `up` points right.
        const float rad = p.rotation * std::numbers::pi_v<float> / 180;
        const float cs = std::cos(rad) * h, sn = std::sin(rad) * h;
        // Corners turned clockwise by the particle's rotation.
        const Vec2 right(cs, -sn), up(sn, cs);
        // Tint and opacity multiply as bytes: particle alpha 128 under opacity 128 gives 64.
        const Color4B color{
            uint8_t(toByte(p.color.r) * tint.r / 255), uint8_t(toByte(p.color.g) * tint.g / 255),
            uint8_t(toByte(p.color.b) * tint.b / 255), uint8_t(toByte(p.color.a) * opacity / 255)};
        // A Free particle at scale 1, born at x = 100 with the emitter now at 130: pos 5 maps to
        // 135, and the shift of -130 + 100 puts it at 105. Relative ones are moved in node space
        // before the transform, by zero until the emitter moves in its parent.
        Vec2 centre = p.pos, shift = worldShift;
        if (positionType_ == PositionType::Free)
            shift += p.origin;
        else if (positionType_ == PositionType::Relative)
            centre += toNode.apply(p.origin);
        // The second texture coordinate is 1 at the lower corners because picture rows run from
        // the top.
        const Vertex quad[4] = {
            {worldTransform.apply(centre - right - up) + shift, {0, 1}, color},
            {worldTransform.apply(centre + right - up) + shift, {1, 1}, color},
            {worldTransform.apply(centre + right + up) + shift, {1, 0}, color},
            {worldTransform.apply(centre - right + up) + shift, {0, 0}, color},
        };
        renderer.drawQuad(tex, quad, blend);
    }
}

} // namespace eng
