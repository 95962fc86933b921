// Easing wrappers: run an inner action along an easing curve.
#include "action.h"
#include "log.h"

#include <cmath>

namespace eng {

namespace {

using Curve = std::function<float(float)>;

// Passes time through the curve and calls the inner action's update directly, so the inner
// action's own clock is not stepped here. The curve may return values outside 0..1, as the back
// and elastic ones do, and they are handed on unclamped.
class EaseAction : public FiniteTimeAction {
public:
    EaseAction(FinitePtr inner, Curve curve)
        : FiniteTimeAction(inner->getDuration()), inner_(std::move(inner)),
          curve_(std::move(curve)) {}
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        inner_->startWithTarget(t);
    }
    void stop() override {
        inner_->stop();
        FiniteTimeAction::stop();
    }
    void update(float t) override {
        if (target_)
            inner_->update(curve_(t));
    }
    ActionPtr clone() const override {
        return std::make_shared<EaseAction>(inner_->cloneFinite(), curve_);
    }

private:
    FinitePtr inner_;
    Curve curve_;
};

// Every factory below comes through here, so a null inner action turns into an empty delay and the
// curve is dropped.
FinitePtr ease(FinitePtr inner, Curve curve) {
    if (!inner) {
        logLine("Ease: no action to ease");
        return DelayTime(0);
    }
    return std::make_shared<EaseAction>(std::move(inner), std::move(curve));
}

} // namespace

FinitePtr EaseElasticInOut(FinitePtr inner, float period) {
    return ease(std::move(inner), [period](float t) { return easing::elasticInOut(t, period); });
}
FinitePtr EaseElasticOut(FinitePtr inner, float period) {
    return ease(std::move(inner), [period](float t) { return easing::elasticOut(t, period); });
}
FinitePtr EaseBackIn(FinitePtr inner) {
    return ease(std::move(inner), easing::backIn);
}
FinitePtr EaseBackOut(FinitePtr inner) {
    return ease(std::move(inner), easing::backOut);
}
FinitePtr EaseBackInOut(FinitePtr inner) {
    return ease(std::move(inner), easing::backInOut);
}
FinitePtr EaseSineInOut(FinitePtr inner) {
    return ease(std::move(inner), easing::sineInOut);
}
// A rate above 1 gives a slow start: rate 2 turns t = 0.5 into 0.25.
FinitePtr EaseIn(FinitePtr inner, float rate) {
    return ease(std::move(inner), [rate](float t) { return std::pow(t, rate); });
}
// The inverse power starts fast: rate 2 turns t = 0.5 into about 0.71. The rate divides, so it
// must not be 0.
FinitePtr EaseOut(FinitePtr inner, float rate) {
    return ease(std::move(inner), [rate](float t) { return std::pow(t, 1 / rate); });
}

} // namespace eng
