/*
 * Wraps a pixman region so that its storage follows C++ lifetime: constructors initialise it, the
 * destructor releases it, and copies are deep in effect. The set operations change the region in
 * place, while within() builds a new one. PixelRect holds a position and size but pixman's boxes
 * hold two corners, so the methods convert between them.
 */
#pragma once
// A set of frame pixels made of rectangles (pixman's region), owned like a value.
#include "texture.h"

#include <pixman.h>

#include <vector>

namespace eng {

class Region {
public:
    Region() { pixman_region32_init(&r_); }
    ~Region() { pixman_region32_fini(&r_); }
    // Delegates to the default constructor because pixman copies only into an initialised region.
    Region(const Region& o) : Region() { pixman_region32_copy(&r_, &o.r_); }
    Region& operator=(const Region& o) {
        pixman_region32_copy(&r_, &o.r_);
        return *this;
    }

    void clear() { pixman_region32_clear(&r_); }
    void add(const PixelRect& p) {
        // A negative size would turn into a huge one in the unsigned casts.
        if (!p.empty())
            pixman_region32_union_rect(&r_, &r_, p.x, p.y, unsigned(p.width), unsigned(p.height));
    }
    void add(const Region& o) { pixman_region32_union(&r_, &r_, &o.r_); }
    void subtract(const Region& o) { pixman_region32_subtract(&r_, &r_, &o.r_); }
    bool empty() const { return !pixman_region32_not_empty(&r_); }
    // Whether any of `p` lies in the region.
    bool touches(const PixelRect& p) const {
        // The second corner is exclusive: x 10 with width 5 gives 10 to 15, covering pixels 10 to
        // 14.
        pixman_box32_t box{p.x, p.y, p.x + p.width, p.y + p.height};
        return !p.empty() && pixman_region32_contains_rectangle(&r_, &box) != PIXMAN_REGION_OUT;
    }
    // The part of the region inside `p`.
    Region within(const PixelRect& p) const {
        // Negative sizes are raised to 0 before the cast, so they give an empty result.
        Region out;
        pixman_region32_intersect_rect(&out.r_, &r_, p.x, p.y, unsigned(std::max(p.width, 0)),
                                       unsigned(std::max(p.height, 0)));
        return out;
    }
    // The part of the region inside `o`.
    Region within(const Region& o) const {
        Region out;
        pixman_region32_intersect(&out.r_, &r_, &o.r_);
        return out;
    }
    std::vector<PixelRect> rects() const {
        int n = 0;
        const pixman_box32_t* boxes = pixman_region32_rectangles(&r_, &n);
        std::vector<PixelRect> out;
        out.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            out.push_back(
                {boxes[i].x1, boxes[i].y1, boxes[i].x2 - boxes[i].x1, boxes[i].y2 - boxes[i].y1});
        return out;
    }
    // Number of pixels covered.
    long area() const {
        // The rectangles of a pixman region do not overlap, so their areas add up without counting
        // a pixel twice.
        long a = 0;
        for (const PixelRect& p : rects())
            a += long(p.width) * p.height;
        return a;
    }
    // For direct pixman calls; the region stays owned by this object, so callers must not finalise
    // it.
    pixman_region32_t* raw() { return &r_; }
    const pixman_region32_t* raw() const { return &r_; }

private:
    pixman_region32_t r_;
};

} // namespace eng
