/*
 * Bisects a drawing amount between 0 and 4 until the picture's opaque share meets a target, and
 * checks measured shares against a range; both throw on failure. The search relies on the share
 * not falling as the amount grows.
 */
#include "share_fit.hpp"

#include <cstdio>
#include <stdexcept>

namespace assetgen {

Canvas fitOpaqueShare(const Box& area, double opaqueTarget, double tolerance,
                      const std::function<void(cairo_t*, double)>& draw, const std::string& what) {
    const auto render = [&](double amount) {
        // Each trial gets its own canvas, so paint from earlier amounts cannot add to the share.
        Canvas c(area);
        draw(c.cr(), amount);
        return c;
    };
    double low = 0.0;
    double high = 4.0;
    for (int i = 0; i < 40; ++i) {
        const double mid = (low + high) / 2;
        Canvas c = render(mid);
        const double share = 1.0 - c.transparentShare();
        // Both comparisons are strict, so a tolerance of 0 accepts nothing and ends in the throw.
        if (share > opaqueTarget - tolerance && share < opaqueTarget + tolerance) {
            return c;
        }
        (share < opaqueTarget ? low : high) = mid;
    }
    throw std::runtime_error(what + ": cannot reach an opaque share of " +
                             std::to_string(opaqueTarget));
}

void checkShare(const std::string& what, double opaqueShare, double low, double high) {
    std::printf("share %-44s opaque %.4f  transparent %.4f  (opaque wanted %.4f..%.4f)\n",
                what.c_str(), opaqueShare, 1 - opaqueShare, low, high);
    if (opaqueShare < low || opaqueShare > high) {
        throw std::runtime_error(what + ": opaque share " + std::to_string(opaqueShare) +
                                 " is outside " + std::to_string(low) + ".." +
                                 std::to_string(high));
    }
}

} // namespace assetgen
