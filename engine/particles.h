#pragma once
// Particle systems read from a particle property list. A missing or malformed file gives an
// inactive system that draws nothing (and one log line).
#include "sprite.h"

namespace eng {

struct PlistValue;

// The values of a particle file. Angles in degrees (0 = +x, 90 = up), speeds in design units
// per second, colours 0..1; each `...Var` spreads its value by up to plus or minus that much.
struct ParticleConfig {
    int maxParticles = 100;
    float duration = -1;    // seconds of emission; -1 forever
    float emissionRate = 0; // particles per second
    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;
    float speed = 0, speedVar = 0;
    Vec2 gravity;
    Vec2 sourcePositionVar;
    float startSize = 10, startSizeVar = 0, endSize = -1, endSizeVar = 0; // -1: as at start
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    bool additive = false;
    TexturePtr texture; // null: a soft round dot

    // Reads a particle file's root dict; textureFileName is taken relative to `folder`.
    static ParticleConfig fromPlist(const PlistValue& root, const std::string& folder);
};

class ParticleSystem : public Node {
public:
    // Free: particles stay where they were born in the world; Relative: they move with the
    // emitter's parent; Grouped: they move with the emitter.
    enum class PositionType { Free, Relative, Grouped };
    static std::shared_ptr<ParticleSystem> create(const std::string& plistFile);
    static std::shared_ptr<ParticleSystem> createWithConfig(const ParticleConfig& config);
    // For benchmarks: systems read from files from now on emit `times` as many particles, and
    // hold as many more at once.
    static void setFileParticleScale(int times);
    ParticleSystem();
    ~ParticleSystem() override;

    bool isLoaded() const;
    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }
    void resetSystem(); // start emitting again from nothing
    void stopSystem();  // stop emitting; live particles finish
    bool isActive() const { return active_; }
    size_t getParticleCount() const;
    void setDuration(float d);
    float getDuration() const;
    void setEmissionRate(float r);
    float getEmissionRate() const;
    // Removes itself from its parent when its duration is over and the last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    // Stepped by the scheduler while running.
    void update(float dt);

    void onEnter() override;
    void draw(Renderer& renderer, const Affine& worldTransform) override;

private:
    struct State;
    std::unique_ptr<State> state_;
    PositionType positionType_ = PositionType::Free;
    bool active_ = false;
    bool autoRemove_ = false;
};

using ParticlePtr = std::shared_ptr<ParticleSystem>;

} // namespace eng
