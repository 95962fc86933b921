#include "game/ui/free_place.h"

#include <algorithm>
#include <optional>

namespace free_place {

namespace {

// Rectangles that only touch leave each other clear.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
    constexpr float kTouching = 0.01f;
    return a.getMinX() + kTouching < b.getMaxX() && b.getMinX() + kTouching < a.getMaxX() &&
           a.getMinY() + kTouching < b.getMaxY() && b.getMinY() + kTouching < a.getMaxY();
}

// The move along one axis that brings [lo, hi] inside [boundLo, boundHi] by the shortest way.
float intoBounds(float lo, float hi, float boundLo, float boundHi) {
    if (lo < boundLo)
        return boundLo - lo;
    return hi > boundHi ? std::max(boundHi - hi, boundLo - lo) : 0.0f;
}

} // namespace

eng::Vec2 nearestMove(const eng::Rect& drawn, const eng::Rect& reach, const eng::Rect& bounds,
                      const std::vector<eng::Rect>& taken) {
    const eng::Vec2 inside{
        intoBounds(drawn.getMinX(), drawn.getMaxX(), bounds.getMinX(), bounds.getMaxX()),
        intoBounds(drawn.getMinY(), drawn.getMaxY(), bounds.getMinY(), bounds.getMaxY())};
    // The nearest clear place has the reach against an edge of something taken, or stays
    // where the move into the bounds puts it, along each axis.
    std::vector<float> xs{inside.x}, ys{inside.y};
    for (const eng::Rect& r : taken) {
        xs.push_back(r.getMinX() - reach.getMaxX());
        xs.push_back(r.getMaxX() - reach.getMinX());
        ys.push_back(r.getMinY() - reach.getMaxY());
        ys.push_back(r.getMaxY() - reach.getMinY());
    }
    const auto fits = [](float move, float lo, float hi, float boundLo, float boundHi,
                         float inside) {
        return move == inside || (lo + move >= boundLo && hi + move <= boundHi);
    };
    std::optional<eng::Vec2> best;
    for (float dx : xs) {
        if (!fits(dx, drawn.getMinX(), drawn.getMaxX(), bounds.getMinX(), bounds.getMaxX(),
                  inside.x))
            continue;
        for (float dy : ys) {
            if (!fits(dy, drawn.getMinY(), drawn.getMaxY(), bounds.getMinY(), bounds.getMaxY(),
                      inside.y))
                continue;
            const eng::Vec2 move{dx, dy};
            if (best && move.x * move.x + move.y * move.y >= best->x * best->x + best->y * best->y)
                continue;
            const eng::Rect moved{reach.origin + move, reach.size};
            if (std::none_of(taken.begin(), taken.end(),
                             [&](const eng::Rect& r) { return overlap(moved, r); }))
                best = move;
        }
    }
    return best.value_or(inside);
}

} // namespace free_place
