/*
 * Builds closed paths and paints them in a shared cartoon style. The shape functions only append
 * to the current path, so one PathFn can join several pieces. The painters cartoon, flat and
 * stroke discard any pending path, run the PathFn, paint, and leave the graphics state restored
 * and the path empty. Art drawn with y up passes through drawInto, and heart and waterDrop take a
 * flag to stay upright in either direction.
 */
#include "shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {
constexpr double pi = std::numbers::pi;

// Extents of the current path in device space, whatever the user matrix.
void deviceExtents(cairo_t* cr, double& x0, double& y0, double& x1, double& y1) {
    // Save and restore cover the matrix but not the path, so the caller's path survives and only
    // the units of the result change.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_restore(cr);
}
} // namespace

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Clamping keeps the corner arcs from overlapping: a 200 by 18 bar with r = 20 gets r = 9 and
    // fully round ends.
    r = std::min({r, w / 2, h / 2});
    // Without a new subpath, the first arc would be joined by a line to the previous shape's last
    // point. The sides come from that same joining between the four arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, std::initializer_list<std::array<double, 2>> corners) {
    bool first = true;
    for (const auto& [x, y] : corners) {
        if (first) {
            cairo_move_to(cr, x, y);
            first = false;
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

// Scales a unit circle and restores the matrix before anything is stroked, so outlines keep an
// even width. Neither radius may be zero, because Cairo rejects a matrix that cannot be inverted.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    ellipse(cr, cx, cy, r, r);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double turnDegrees) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts at -90 degrees, straight up when y points down. Five points give ten vertices 36
        // degrees apart, with even ones on the outer radius.
        const double a = turnDegrees * pi / 180 - pi / 2 + i * pi / points;
        const double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double size, bool yUp) {
    // The sign flips only vertical offsets, which keeps the tip at the bottom in both directions.
    const double s = yUp ? -1 : 1;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * size * 0.45);
    cairo_curve_to(cr, cx - size * 0.9, cy - s * size * 0.05, cx - size * 0.45,
                   cy - s * size * 0.75, cx, cy - s * size * 0.3);
    cairo_curve_to(cr, cx + size * 0.45, cy - s * size * 0.75, cx + size * 0.9,
                   cy - s * size * 0.05, cx, cy + s * size * 0.45);
    cairo_close_path(cr);
}

void waterDrop(cairo_t* cr, double cx, double cy, double size, bool yUp) {
    const double s = yUp ? -1 : 1; // y-down: up is negative
    // For size 100 the drop is 32 wide to each side, its tip is 50 above the centre and its round
    // end about 43 below.
    const double r = size * 0.32;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - s * size * 0.5);
    cairo_curve_to(cr, cx + r * 0.4, cy - s * size * 0.2, cx + r, cy - s * r * 0.1, cx + r,
                   cy + s * size * 0.18);
    cairo_curve_to(cr, cx + r, cy + s * size * 0.52, cx - r, cy + s * size * 0.52, cx - r,
                   cy + s * size * 0.18);
    cairo_curve_to(cr, cx - r, cy - s * r * 0.1, cx - r * 0.4, cy - s * size * 0.2, cx,
                   cy - s * size * 0.5);
    cairo_close_path(cr);
}

void blobShape(cairo_t* cr, double cx, double cy, double r, int lobes, double wobble,
               double phase) {
    cairo_new_sub_path(cr);
    const int steps = 72;
    for (int i = 0; i <= steps; ++i) {
        const double a = 2 * pi * i / steps;
        // Whole-number wave counts make the outline meet itself after a full turn. The radius
        // stays within r times 1 ± 1.4 wobble, so a wobble below about 0.71 keeps it positive.
        const double rr = r * (1 + wobble * std::sin(lobes * a + phase) +
                               wobble * 0.4 * std::sin((lobes + 3) * a + 2 * phase));
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

void cartoon(cairo_t* cr, const PathFn& path, const Color& fill, const Style& style) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    // Outline first at twice its width, then the fill over it: overlapping pieces of one
    // shape get a single outer outline.
    if (style.outlineWidth > 0) {
        setColor(cr, style.outline);
        // The fill covers the inner half of the stroke, so a width of 4 is stroked as 8 and shows
        // 4 outside. A translucent fill lets the inner half show through.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    if (style.highlight || style.shade) {
        double x0, y0, x1, y1;
        // Device space keeps the light at the upper left even under a flipped or mirrored matrix.
        deviceExtents(cr, x0, y0, x1, y1);
        const double w = x1 - x0;
        const double h = y1 - y0;
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_identity_matrix(cr);
        if (style.shade) {
            // The shade fades in from 45% of the height down to the bottom. Its strength follows
            // the fill's alpha, so translucent shapes are shaded more faintly.
            cairo_pattern_t* g = cairo_pattern_create_linear(0, y0 + h * 0.45, 0, y1);
            const Color dark = fill.tint(-0.35);
            cairo_pattern_add_color_stop_rgba(g, 0, dark.r, dark.g, dark.b, 0);
            cairo_pattern_add_color_stop_rgba(g, 1, dark.r, dark.g, dark.b, 0.55 * fill.a);
            cairo_set_source(cr, g);
            cairo_paint(cr);
            cairo_pattern_destroy(g);
        }
        if (style.highlight) {
            // A box 100 by 50 gets its highlight at (32, 12.5) from its corner, with radius 42.
            const double hx = x0 + w * 0.32;
            const double hy = y0 + h * 0.25;
            const double r = std::max(w, h) * 0.42;
            cairo_pattern_t* g = cairo_pattern_create_radial(hx, hy, 0, hx, hy, r);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55 * fill.a);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
            cairo_set_source(cr, g);
            cairo_paint(cr);
            cairo_pattern_destroy(g);
        }
        cairo_restore(cr);
    }
    // cairo_restore does not bring back or clear the path, so the preserved one has to be dropped
    // here.
    cairo_new_path(cr);
    cairo_restore(cr);
}

void flat(cairo_t* cr, const PathFn& path, const Color& fill) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void stroke(cairo_t* cr, const PathFn& path, const Color& color, double width) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawInto(cairo_t* cr, const Box& target, const Box& source, const PathFn& draw) {
    // The smaller ratio makes the art fit both ways: a 50 by 50 source in a 200 by 100 target gets
    // k = 2. Neither source side may be zero.
    const double k = std::min(target.w / source.w, target.h / source.h);
    cairo_save(cr);
    // Points pass through these calls in reverse: the source's centre moves to the origin, is
    // scaled and flipped, then lands on the target's centre.
    cairo_translate(cr, target.x + target.w / 2, target.y + target.h / 2);
    cairo_scale(cr, k, -k);
    cairo_translate(cr, -(source.x + source.w / 2), -(source.y + source.h / 2));
    draw(cr);
    cairo_restore(cr);
}

void label(cairo_t* cr, const std::string& text, double cx, double cy, double size,
           const Color& fill, const Color& edge) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_new_path(cr);
    // Subtracting the bearings centres the visible ink instead of the pen position: with width 40
    // and bearing 2 the pen starts at cx - 22 and the ink at cx - 20.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (edge.a > 0) {
        setColor(cr, edge);
        // The fill hides the inner half, so 0.08 of the size shows around the letters.
        cairo_set_line_width(cr, size * 0.16);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace assetgen
