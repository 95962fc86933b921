/*
 * Supplies small value types for points, sizes, rectangles, colours and 2D transforms. They hold
 * plain numbers and own nothing, so they can be copied and passed by value freely. A rectangle is
 * built from a point and a size, and a transform maps points, other transforms and whole
 * rectangles. Equality compares members exactly, with no tolerance, so floats that went through
 * different arithmetic may differ.
 */
#pragma once
// Geometry and colour value types. World origin is bottom-left, y grows upwards, units are
// design units; rotations are in degrees, positive clockwise as drawn.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Zero is not checked: dividing by it gives infinities or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // The comma runs both additions in order and then yields this vector, which fits the work into
    // one return.
    Vec2& operator+=(Vec2 o) { return x += o.x, y += o.y, *this; }
    Vec2& operator-=(Vec2 o) { return x -= o.x, y -= o.y, *this; }
    constexpr bool operator==(const Vec2&) const = default;
    // `hypot` avoids the overflow that squaring large components could cause.
    float length() const { return std::hypot(x, y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size&) const = default;
    constexpr Vec2 asVec2() const { return {width, height}; }
};

// Stores an origin and a size; the far edges are computed on request. A negative width or height
// is kept as given, and such a rectangle contains no point.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr bool containsPoint(Vec2 p) const {
        // The edges belong to the rectangle, so a point on a border shared by two neighbours is
        // inside both. A NaN coordinate fails the comparisons, which is how points sent through a
        // collapsed inverse miss.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const {
        // Tests for a gap on either axis and negates it. Touching counts as meeting: x ranges 0 to
        // 10 and 10 to 20 intersect if the y ranges do too.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect unionWithRect(const Rect& r) const;
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    // Only declared here, because the type is still incomplete inside its own body; the values are
    // defined in the source file.
    static const Color3B WHITE, BLACK, GRAY;
};

// The default is opaque white.
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    // The defaults form the identity, so a default-built transform leaves points where they are.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static constexpr Affine identity() { return {}; }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The transform that applies `first` and then `*this`.
    constexpr Affine operator*(const Affine& first) const {
        // Order matters: "move by 10" * "scale by 2" takes x = 3 to 16, while the reverse product
        // takes it to 26. A parent's transform therefore goes on the left of its child's.
        return {a * first.a + c * first.b,        b * first.a + d * first.b,
                a * first.c + c * first.d,        b * first.c + d * first.d,
                a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }
    Affine inverted() const;
    Rect applyToRect(const Rect& r) const; // axis-aligned bounds of the transformed rect
};

} // namespace eng
