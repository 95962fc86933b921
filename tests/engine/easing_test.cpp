// Easing curves at points where their values are known.
#include "engine/action.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Checks the easing curves against values worked out by hand. Each case pairs a curve with one
// input and its expected output, and a single parameterised test runs them all with a tolerance of
// 1e-4. A separate test covers properties that single points don't show: overshoot, the effect of
// the elastic period, and symmetry.
struct EasingCase {
    const char* name;
    std::function<float(float)> curve;
    float t, expected;
};

// GoogleTest finds this overload through the argument's type and prints the name instead of the
// struct's raw bytes.
void PrintTo(const EasingCase& c, std::ostream* os) {
    *os << c.name;
}

class EasingTest : public ::testing::TestWithParam<EasingCase> {};

TEST_P(EasingTest, ValueAtKnownPoint) {
    const auto& c = GetParam();
    EXPECT_NEAR(c.curve(c.t), c.expected, 1e-4) << c.name << " at " << c.t;
}

using namespace eng::easing;
// A case holds a curve of one argument, so these wrappers fix the elastic period, the second
// argument.
const auto elastic03 = [](float t) { return elasticInOut(t, 0.3f); };
const auto elastic045 = [](float t) { return elasticInOut(t, 0.45f); };

// Worked values: backIn at 0.5 is about -0.0877 and backOut mirrors it at 1.0877; sineInOut at
// 0.25 is about 0.1464; elasticInOut at 0.625 with period 0.3 is about 0.9558.
INSTANTIATE_TEST_SUITE_P(
    KnownValues, EasingTest,
    ::testing::Values(
        EasingCase{"backIn", backIn, 0, 0}, EasingCase{"backIn", backIn, 1, 1},
        // Dips below zero before rising: t^2((s+1)t - s) with s = 1.70158.
        EasingCase{"backIn", backIn, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        EasingCase{"backOut", backOut, 0, 0}, EasingCase{"backOut", backOut, 1, 1},
        EasingCase{"backOut", backOut, 0.5f, 1 - 0.25f * (2.70158f * 0.5f - 1.70158f)},
        EasingCase{"backInOut", backInOut, 0.5f, 0.5f}, EasingCase{"sineInOut", sineInOut, 0, 0},
        EasingCase{"sineInOut", sineInOut, 0.5f, 0.5f},
        EasingCase{"sineInOut", sineInOut, 0.25f, 0.5f - 0.5f * std::cos(3.14159265f / 4)},
        EasingCase{"sineInOut", sineInOut, 1, 1}, EasingCase{"elasticInOut", elastic03, 0, 0},
        EasingCase{"elasticInOut", elastic03, 1, 1},
        EasingCase{"elasticInOut", elastic03, 0.5f, 0.5f},
        // 2^-5 * sin((0.25 - 0.075) * 2pi / 0.3) / 2 + 1
        EasingCase{"elasticInOut", elastic03, 0.625f,
                   1 + 0.5f * std::pow(2.0f, -2.5f) *
                           std::sin((0.25f - 0.075f) * 2 * 3.14159265f / 0.3f)},
        EasingCase{"elasticInOut", elastic045, 0.5f, 0.5f},
        EasingCase{"elasticOut", [](float t) { return elasticOut(t, 0.3f); }, 1, 1}),
    [](const auto& info) {
        // Test names must be unique, and curves such as backIn occur several times, so the index
        // is added: backIn_0, backIn_1.
        return std::string(info.param.name) + "_" + std::to_string(info.index);
    });

TEST(Easing, BackCurvesOvershootAndElasticPeriodMatters) {
    EXPECT_LT(backIn(0.2f), 0);
    EXPECT_GT(backOut(0.8f), 1);
    EXPECT_GT(std::abs(elasticInOut(0.65f, 0.3f) - elasticInOut(0.65f, 0.6f)), 0.01f);
    // Symmetric about the middle.
    for (float t : {0.1f, 0.3f, 0.45f})
        EXPECT_NEAR(elasticInOut(t, 0.3f), 1 - elasticInOut(1 - t, 0.3f), 1e-4);
}

} // namespace
