// The mix's levels: the soft clip leaves ordinary levels alone and never reaches full scale,
// and a ramp moves in a straight line to its target in the time it is given.
#include "engine/audio_levels.h"

#include <gtest/gtest.h>

namespace {

using namespace eng::mix;

TEST(AudioLevels, TheSoftClipBendsOnlyLoudSamplesAndStaysUnderFullScale) {
    for (float x : {0.0f, 0.25f, -0.5f, clipKnee})
        EXPECT_EQ(softClip(x), x) << x;
    float last = clipKnee;
    for (float x : {0.7f, 0.9f, 1.0f, 2.0f, 8.0f, 1000.0f}) {
        const float y = softClip(x);
        EXPECT_GE(y, last) << x;
        EXPECT_LE(y, clipCeiling) << x;
        EXPECT_EQ(softClip(-x), -y) << x;
        last = y;
    }
    EXPECT_GT(softClip(0.9f), softClip(0.7f)) << "still rising above the knee";
    EXPECT_LT(softClip(1000.0f) * 32768.0f, 32767.0f) << "no sample at full scale";
}

TEST(AudioLevels, ARampReachesItsTargetInItsTimeAndStays) {
    Ramp ramp;
    ramp.moveTo(0, 0.01f, 1000); // ten frames
    for (int i = 1; i <= 10; ++i)
        EXPECT_NEAR(ramp.next(), 1 - i / 10.0f, 1e-5f) << i;
    EXPECT_EQ(ramp.next(), 0);
    ramp.moveTo(0.5f, 0, 1000);
    EXPECT_EQ(ramp.value, 0.5f) << "no time: at once";
}

} // namespace
