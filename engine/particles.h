#pragma once
// Particle systems read from a particle property list. A missing or malformed file gives an
// inactive system that draws nothing (and one log line).
#include "sprite.h"

namespace eng {

struct ParticleConfig; // the file's values

class ParticleSystem : public Node {
public:
    // Free: particles stay where they were born in the world; Relative: they move with the
    // emitter's parent; Grouped: they move with the emitter.
    enum class PositionType { Free, Relative, Grouped };
    static std::shared_ptr<ParticleSystem> create(const std::string& plistFile);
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
