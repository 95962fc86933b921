/*
 * Holds the geometry that is too long for the header: the union of rectangles, the inverse of a
 * transform and the bounds of a transformed rectangle.
 */
#include "math.h"

#include <limits>

namespace eng {

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::GRAY{166, 166, 166};

// An empty rectangle still counts as a point: joining one at the origin stretches the result to
// reach the origin.
Rect Rect::unionWithRect(const Rect& r) const {
    const float minX = std::min(getMinX(), r.getMinX());
    const float minY = std::min(getMinY(), r.getMinY());
    const float maxX = std::max(getMaxX(), r.getMaxX());
    const float maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Affine Affine::inverted() const {
    const float det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) {
        // A collapsed transform (zero scale) has no inverse: every point maps to NaN, so no
        // hit test against such a node can pass.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan, nan, nan, nan};
    }
    // Scale 2 with tx = 10 has determinant 4 and inverts to scale 0.5 with tx = -5, so 14 maps
    // back to 2.
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Affine::applyToRect(const Rect& r) const {
    // A turn or mirror can make any corner the extreme one, so all four are compared. A quarter
    // turn clockwise takes {0, 0, 10, 20} to {0, -10, 20, 10}.
    const Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                       apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace eng
