// Easing curves: progress 0..1 in, eased progress out (which may overshoot).
#include "action.h"

#include <cmath>
#include <numbers>

namespace eng::easing {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
} // namespace

float elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1)
        return t;
    if (period <= 0)
        period = 0.3f * 1.5f;
    // Shifting by a quarter period puts the sine at -1 when u = 0, so both halves give 0.5 there
    // and join without a jump.
    const float s = period / 4;
    const float u = t * 2 - 1;
    const float wave = std::sin((u - s) * 2 * kPi / period);
    if (u < 0)
        return -0.5f * std::pow(2.0f, 10 * u) * wave;
    return std::pow(2.0f, -10 * u) * wave * 0.5f + 1;
}

float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1)
        return t;
    if (period <= 0)
        period = 0.3f;
    // The quarter-period shift makes the sine -1 at t = 0, so the curve leaves from 0.
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float backIn(float t) {
    const float s = kBackOvershoot;
    // Negative until t = s / (s + 1), about 0.63: the value first backs away from its goal.
    return t * t * ((s + 1) * t - s);
}

float backOut(float t) {
    const float s = kBackOvershoot;
    const float u = t - 1;
    // Equals 1 - backIn(1 - t), so it overshoots 1 before settling.
    return u * u * ((s + 1) * u + s) + 1;
}

float backInOut(float t) {
    const float s = kBackOvershoot * 1.525f;
    const float u = t * 2;
    // Both branches reach 0.5 at t = 0.5, whatever the value of s.
    if (u < 1)
        return u * u * ((s + 1) * u - s) / 2;
    const float v = u - 2;
    return v * v * ((s + 1) * v + s) / 2 + 1;
}

float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1);
}

} // namespace eng::easing
