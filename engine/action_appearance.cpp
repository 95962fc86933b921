// Actions that change how the target looks: opacity, tint, visibility.
#include "action.h"
#include "node.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Fades from whatever opacity the node has when a run starts, so one action can be cloned or rerun
// on nodes that begin at different levels.
class FadeToAction : public FiniteTimeAction {
public:
    FadeToAction(float d, uint8_t to) : FiniteTimeAction(d), to_(to) {}
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        from_ = t->getOpacity();
    }
    void update(float t) override {
        if (!target_)
            return;
        // Eased time may leave 0..1, so the mix is done in float and clamped before it becomes a
        // byte: from 100 to 255 at t = 1.1 gives 270.5, which would wrap round without the clamp.
        const float v = float(from_) + (float(to_) - float(from_)) * t;
        target_->setOpacity(uint8_t(std::clamp(std::lround(v), 0L, 255L)));
    }
    ActionPtr clone() const override { return std::make_shared<FadeToAction>(duration_, to_); }

private:
    uint8_t to_, from_ = 255;
};

class TintToAction : public FiniteTimeAction {
public:
    TintToAction(float d, Color3B to) : FiniteTimeAction(d), to_(to) {}
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        from_ = t->getColor();
    }
    void update(float t) override {
        if (!target_)
            return;
        // Each channel is mixed on its own: from 200 to 100 at t = 0.25 gives 175.
        auto mix = [t](uint8_t a, uint8_t b) {
            const float v = float(a) + (float(b) - float(a)) * t;
            return uint8_t(std::clamp(std::lround(v), 0L, 255L));
        };
        target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
    }
    ActionPtr clone() const override { return std::make_shared<TintToAction>(duration_, to_); }

private:
    Color3B to_, from_;
};

// Has no length, so a composite hands it update(1) as soon as its turn comes; the time value is
// ignored.
class VisibilityAction : public FiniteTimeAction {
public:
    explicit VisibilityAction(bool visible) : FiniteTimeAction(0), visible_(visible) {}
    void update(float) override {
        if (target_)
            target_->setVisible(visible_);
    }
    ActionPtr clone() const override { return std::make_shared<VisibilityAction>(visible_); }

private:
    bool visible_;
};

// The comparison also sends a NaN duration to 0.
float nonNegative(float d) {
    return d > 0 ? d : 0;
}

} // namespace

// Begins at the current opacity, not at 0: a node already at 255 shows no change.
FinitePtr FadeIn(float d) {
    return FadeTo(d, 255);
}
FinitePtr FadeOut(float d) {
    return FadeTo(d, 0);
}
FinitePtr FadeTo(float d, uint8_t opacity) {
    return std::make_shared<FadeToAction>(nonNegative(d), opacity);
}
FinitePtr TintTo(float d, Color3B to) {
    return std::make_shared<TintToAction>(nonNegative(d), to);
}
FinitePtr Show() {
    return std::make_shared<VisibilityAction>(true);
}
FinitePtr Hide() {
    return std::make_shared<VisibilityAction>(false);
}

} // namespace eng
