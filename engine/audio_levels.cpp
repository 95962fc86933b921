#include "audio_levels.h"

#include <cmath>

namespace eng::mix {

float softClip(float x) {
    const float a = std::fabs(x);
    if (a <= clipKnee)
        return x;
    // Above the knee the curve leaves the straight line with the same slope and closes in on
    // the ceiling as the input grows.
    const float room = clipCeiling - clipKnee;
    const float bent = clipKnee + room * std::tanh((a - clipKnee) / room);
    return x < 0 ? -bent : bent;
}

void Ramp::moveTo(float to, float seconds, int rate) {
    target = to;
    const float frames = seconds * float(rate);
    step = frames >= 1 ? std::fabs(target - value) / frames : 1.0f;
    if (frames < 1)
        value = target;
}

} // namespace eng::mix
