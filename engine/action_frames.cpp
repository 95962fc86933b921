// Actions that drive a drawable's own state: frame animation on a sprite, a progress bar's
// percentage.
#include "action.h"
#include "drawables.h"
#include "log.h"
#include "sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

class AnimateAction : public FiniteTimeAction {
public:
    // The length is read from the animation once, here; clones share the same Animation object.
    explicit AnimateAction(std::shared_ptr<Animation> a)
        : FiniteTimeAction(a ? a->duration() : 0), animation_(std::move(a)) {}
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        sprite_ = dynamic_cast<Sprite*>(t);
        if (!sprite_)
            logLine("Animate: the target is not a sprite; nothing is shown");
        original_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
        // No frame index matches -1, so the first update of a run sets a frame.
        shown_ = -1;
    }
    void stop() override {
        // The restore has to come before the base class's stop, as it depends on target_.
        if (target_ && sprite_ && animation_ && animation_->restoreOriginalFrame)
            sprite_->setSpriteFrame(original_);
        sprite_ = nullptr;
        FiniteTimeAction::stop();
    }
    void update(float t) override {
        if (!target_ || !sprite_ || !animation_ || animation_->frames.empty())
            return;
        const size_t count = animation_->frames.size();
        // Every frame of every loop gets an equal share of the time, and 0 loops count as one.
        // With 4 frames and 2 loops there are 8 units: t = 0.6 gives unit 4, the first frame
        // again; t = 1 gives 8, held to 7, the last frame.
        const size_t units = count * std::max(1u, animation_->loops);
        const float unit = std::floor(std::clamp(t, 0.0f, 1.0f) * float(units));
        const size_t index = std::min(units - 1, size_t(unit)) % count;
        if (long(index) != shown_) {
            shown_ = long(index);
            sprite_->setSpriteFrame(animation_->frames[index]);
        }
    }
    ActionPtr clone() const override { return std::make_shared<AnimateAction>(animation_); }

private:
    std::shared_ptr<Animation> animation_;
    Sprite* sprite_ = nullptr; // the target, when it is a sprite
    SpriteFramePtr original_;
    long shown_ = -1;
};

// Runs between two given values, not from the bar's present one: from 20 to 80 at t = 0.25 sets
// 35, whatever was shown before.
class ProgressFromToAction : public FiniteTimeAction {
public:
    ProgressFromToAction(float d, float from, float to)
        : FiniteTimeAction(d), from_(from), to_(to) {}
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        bar_ = dynamic_cast<ProgressTimer*>(t);
        if (!bar_)
            logLine("ProgressFromTo: the target is not a progress timer");
    }
    void update(float t) override {
        if (target_ && bar_)
            bar_->setPercentage(from_ + (to_ - from_) * t);
    }
    ActionPtr clone() const override {
        return std::make_shared<ProgressFromToAction>(duration_, from_, to_);
    }

private:
    float from_, to_;
    ProgressTimer* bar_ = nullptr;
};

} // namespace

// A null animation still yields an action, one of no length that shows nothing.
FinitePtr Animate(std::shared_ptr<Animation> animation) {
    if (!animation)
        logLine("Animate: no animation");
    return std::make_shared<AnimateAction>(std::move(animation));
}

FinitePtr ProgressFromTo(float d, float from, float to) {
    return std::make_shared<ProgressFromToAction>(d > 0 ? d : 0, from, to);
}

} // namespace eng
