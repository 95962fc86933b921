// The one filter section every sound of ours is shaped with: a biquad in transposed direct form.
#pragma once

#include <cmath>
#include <numbers>

namespace assetgen {

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double operator()(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }

    // Butterworth-style sections of quality `q` at `hz` for `rate` samples a second.
    static Biquad lowPass(double hz, double q, int rate) {
        const double k = std::tan(std::numbers::pi * hz / rate);
        const double a0 = 1.0 + k / q + k * k;
        const double b = k * k / a0;
        return {b, 2 * b, b, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }
    static Biquad highPass(double hz, double q, int rate) {
        const double k = std::tan(std::numbers::pi * hz / rate);
        const double a0 = 1.0 + k / q + k * k;
        const double b = 1.0 / a0;
        return {b, -2 * b, b, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }
    static Biquad bandPass(double hz, double q, int rate) {
        const double k = std::tan(std::numbers::pi * hz / rate);
        const double a0 = 1.0 + k / q + k * k;
        const double b = k / q / a0;
        return {b, 0, -b, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }
};

} // namespace assetgen
