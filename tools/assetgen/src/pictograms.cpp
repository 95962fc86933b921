/*
 * Draws button symbols and little task pictures as cairo paths. The button symbols sit around a
 * centre (cx, cy), with offsets and line widths given as fractions of the size `s`, so each scales
 * as a whole and takes its colour from the caller. `task` instead fits a picture chosen by number
 * into a box and uses palette colours. Paths are built in lambdas handed to `flat`, `stroke` or
 * `cartoon`, and what is drawn later covers what came before, so the order of calls within a
 * picture matters. Offsets assume that y grows downwards, as it does by default in cairo.
 */
#include "pictograms.hpp"

#include "car_layout.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen::pictogram {

namespace {
constexpr double pi = std::numbers::pi;

// Strokes the points in order as one open path, so corners are joins within a single stroke
// instead of separate lines laid over each other.
void line(cairo_t* cr, const Color& c, double w, const std::vector<Point>& pts) {
    stroke(
        cr,
        [&](cairo_t* p) {
            bool first = true;
            for (const Point& q : pts) {
                // The first point has to be a move: a line there would run from whatever point the
                // path had already reached.
                first ? cairo_move_to(p, q.x, q.y) : cairo_line_to(p, q.x, q.y);
                first = false;
            }
        },
        c, w);
}
} // namespace

void play(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    flat(
        cr,
        [&](cairo_t* p) {
            // The left side lies 0.32 s from the centre and the tip 0.45 s. That puts the middle
            // of the triangle's width about 0.065 s right of `cx` and its centre of area about
            // 0.063 s left of it, a balance between the two ways of centring it.
            cairo_move_to(p, cx - s * 0.32, cy - s * 0.45);
            cairo_line_to(p, cx + s * 0.45, cy);
            cairo_line_to(p, cx - s * 0.32, cy + s * 0.45);
            cairo_close_path(p);
        },
        c);
}

void arrowRight(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    // The shaft stops at 0.3 s, short of the head's tip at 0.38 s, so its end is hidden under the
    // head's stroke.
    line(cr, c, s * 0.22, {{cx - s * 0.45, cy}, {cx + s * 0.3, cy}});
    line(cr, c, s * 0.22, {{cx, cy - s * 0.35}, {cx + s * 0.38, cy}, {cx, cy + s * 0.35}});
}

void forward(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    arrowRight(cr, cx, cy, s, c);
}

// A mirror image of `arrowRight` with the x offsets negated by hand; a change to one shape must be
// copied to the other to keep the pair alike.
void back(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    line(cr, c, s * 0.22, {{cx + s * 0.45, cy}, {cx - s * 0.3, cy}});
    line(cr, c, s * 0.22, {{cx, cy - s * 0.35}, {cx - s * 0.38, cy}, {cx, cy + s * 0.35}});
}

void home(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    // One closed outline, running from the roof's tip down the right side and back up the left.
    // The eaves at 0.5 s overhang the walls at 0.34 s.
    flat(
        cr,
        [&](cairo_t* p) {
            cairo_move_to(p, cx, cy - s * 0.5);
            cairo_line_to(p, cx + s * 0.5, cy - s * 0.02);
            cairo_line_to(p, cx + s * 0.34, cy - s * 0.02);
            cairo_line_to(p, cx + s * 0.34, cy + s * 0.42);
            cairo_line_to(p, cx + s * 0.1, cy + s * 0.42);
            // The door is a notch in the outline, 0.2 s wide and 0.28 s high, so the background
            // shows through it without a second colour.
            cairo_line_to(p, cx + s * 0.1, cy + s * 0.14);
            cairo_line_to(p, cx - s * 0.1, cy + s * 0.14);
            cairo_line_to(p, cx - s * 0.1, cy + s * 0.42);
            cairo_line_to(p, cx - s * 0.34, cy + s * 0.42);
            cairo_line_to(p, cx - s * 0.34, cy - s * 0.02);
            cairo_line_to(p, cx - s * 0.5, cy - s * 0.02);
            cairo_close_path(p);
        },
        c);
}

void sound(cairo_t* cr, double cx, double cy, double s, const Color& c, bool on) {
    flat(
        cr,
        [&](cairo_t* p) {
            cairo_move_to(p, cx - s * 0.45, cy - s * 0.15);
            cairo_line_to(p, cx - s * 0.25, cy - s * 0.15);
            cairo_line_to(p, cx, cy - s * 0.4);
            cairo_line_to(p, cx, cy + s * 0.4);
            cairo_line_to(p, cx - s * 0.25, cy + s * 0.15);
            cairo_line_to(p, cx - s * 0.45, cy + s * 0.15);
            cairo_close_path(p);
        },
        c);
    if (on) {
        for (int k = 1; k <= 2; ++k) {
            // The two waves have radii of 0.25 s and 0.45 s and open about 46 degrees (0.8
            // radians) to either side of straight right.
            stroke(
                cr, [&](cairo_t* p) { cairo_arc(p, cx, cy, s * 0.2 * k + s * 0.05, -0.8, 0.8); }, c,
                s * 0.09);
        }
    } else {
        // The cross takes the place of the waves, ending at the same 0.45 s, so the speaker stays
        // put when the symbol switches between on and off.
        line(cr, c, s * 0.1, {{cx + s * 0.12, cy - s * 0.18}, {cx + s * 0.45, cy + s * 0.18}});
        line(cr, c, s * 0.1, {{cx + s * 0.12, cy + s * 0.18}, {cx + s * 0.45, cy - s * 0.18}});
    }
}

void reset(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    // The angle grows from -54 to 252 degrees, which is clockwise on screen, and leaves a gap of
    // 54 degrees at the top for the arrowhead.
    stroke(
        cr, [&](cairo_t* p) { cairo_arc(p, cx, cy, s * 0.33, -pi * 0.3, pi * 1.4); }, c, s * 0.13);
    flat(
        cr,
        [&](cairo_t* p) {
            // The arrowhead hangs on the arc's starting point, about 0.19 s right of and 0.27 s
            // above the centre, and points left into the gap. Radius and angle repeat those of the
            // arc above and must change with them.
            const double ax = cx + s * 0.33 * std::cos(-pi * 0.3);
            const double ay = cy + s * 0.33 * std::sin(-pi * 0.3);
            cairo_move_to(p, ax - s * 0.2, ay - s * 0.05);
            cairo_line_to(p, ax + s * 0.12, ay - s * 0.2);
            cairo_line_to(p, ax + s * 0.08, ay + s * 0.16);
            cairo_close_path(p);
        },
        c);
}

void camera(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    flat(
        cr,
        [&](cairo_t* p) {
            roundedRect(p, cx - s * 0.45, cy - s * 0.25, s * 0.9, s * 0.6, s * 0.1);
            // The hump reaches down to 0.22 s above the centre while the body starts at 0.25 s, an
            // overlap that leaves no seam.
            roundedRect(p, cx - s * 0.18, cy - s * 0.38, s * 0.36, s * 0.16, s * 0.05);
        },
        c);
    // This disc is made opaque even when `c` is not. The hole cut next has a radius of 0.17 s, so
    // only a thin ring out to 0.2 s remains.
    flat(
        cr, [&](cairo_t* p) { circle(p, cx, cy + s * 0.05, s * 0.2); }, c.tint(-0.01).withAlpha(1));
    cairo_save(cr);
    // DEST_OUT removes what is already on the target in proportion to the source's alpha. Black
    // serves only because it is opaque; its colour never shows. The cut also goes through whatever
    // lay under the camera on the same target.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    flat(
        cr, [&](cairo_t* p) { circle(p, cx, cy + s * 0.05, s * 0.17); }, palette::black);
    // The operator must be back to normal before the inner disc, or that would erase as well
    // instead of painting.
    cairo_restore(cr);
    flat(
        cr, [&](cairo_t* p) { circle(p, cx, cy + s * 0.05, s * 0.1); }, c);
}

void cross(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    line(cr, c, s * 0.2, {{cx - s * 0.3, cy - s * 0.3}, {cx + s * 0.3, cy + s * 0.3}});
    line(cr, c, s * 0.2, {{cx - s * 0.3, cy + s * 0.3}, {cx + s * 0.3, cy - s * 0.3}});
}

void check(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    line(cr, c, s * 0.2,
         {{cx - s * 0.36, cy}, {cx - s * 0.1, cy + s * 0.28}, {cx + s * 0.38, cy - s * 0.3}});
}

void checkList(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    stroke(
        cr,
        [&](cairo_t* p) {
            roundedRect(p, cx - s * 0.32, cy - s * 0.42, s * 0.64, s * 0.84, s * 0.08);
        },
        c, s * 0.08);
    for (int k = 0; k < 3; ++k) {
        // Rows lie at -0.2 s, 0 and 0.2 s from the centre, each with a tick on the left and a dash
        // on the right.
        const double y = cy - s * 0.2 + k * s * 0.2;
        line(cr, c, s * 0.06,
             {{cx - s * 0.2, y}, {cx - s * 0.12, y + s * 0.07}, {cx - s * 0.02, y - s * 0.07}});
        line(cr, c, s * 0.06, {{cx + s * 0.06, y}, {cx + s * 0.2, y}});
    }
}

void menu(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    for (int k = -1; k <= 1; ++k) {
        // Bars 0.13 s thick at a spacing of 0.24 s leave gaps of 0.11 s.
        line(cr, c, s * 0.13,
             {{cx - s * 0.3, cy + k * s * 0.24}, {cx + s * 0.3, cy + k * s * 0.24}});
    }
}

void save(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    line(cr, c, s * 0.14, {{cx, cy - s * 0.4}, {cx, cy + s * 0.1}});
    line(cr, c, s * 0.14,
         {{cx - s * 0.25, cy - s * 0.12}, {cx, cy + s * 0.14}, {cx + s * 0.25, cy - s * 0.12}});
    line(cr, c, s * 0.12,
         {{cx - s * 0.4, cy + s * 0.2},
          {cx - s * 0.4, cy + s * 0.38},
          {cx + s * 0.4, cy + s * 0.38},
          {cx + s * 0.4, cy + s * 0.2}});
}

void starRate(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    flat(
        cr, [&](cairo_t* p) { star(p, cx, cy, s * 0.45, s * 0.2, 5); }, c);
}

void grid(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            flat(
                cr,
                [&](cairo_t* p) {
                    // Tiles of 0.32 s repeat every 0.4 s, leaving a gap of 0.08 s. They span -0.36
                    // s to 0.36 s, so the grid is centred; changing the size or the spacing means
                    // changing the start too.
                    roundedRect(p, cx - s * 0.36 + i * s * 0.4, cy - s * 0.36 + j * s * 0.4,
                                s * 0.32, s * 0.32, s * 0.08);
                },
                c);
        }
    }
}

void task(cairo_t* cr, int n, const Box& b) {
    const double cx = b.x + b.w / 2;
    const double cy = b.y + b.h / 2;
    // The shorter side sets the scale, so the picture keeps its proportions in a box of any shape:
    // 120 by 80 gives s = 80, centred.
    const double s = std::min(b.w, b.h);
    switch (n) {
    case 1: // leaves
        for (int k = 0; k < 3; ++k) {
            cartoon(cr,
                    [&](cairo_t* p) {
                        // `k % 2` is 1 for the middle leaf alone, which sets it 0.12 s lower than
                        // its neighbours.
                        ellipse(p, cx - s * 0.22 + k * s * 0.22, cy + (k % 2) * s * 0.12 - s * 0.05,
                                s * 0.16, s * 0.09);
                    },
                    k == 1 ? palette::leafAutumn : palette::leaf, {.outlineWidth = 3});
        }
        break;
    case 2: // foam
    case 6: // teeth (toothpaste bubbles)
        // The tooth goes first so that the bubbles shared with the foam picture lie over it.
        if (n == 6) {
            cartoon(
                cr,
                [&](cairo_t* p) {
                    roundedRect(p, cx - s * 0.22, cy - s * 0.3, s * 0.44, s * 0.5, s * 0.14);
                },
                palette::tooth);
        }
        for (int k = 0; k < 5; ++k) {
            cartoon(cr,
                    [&](cairo_t* p) {
                        // Steps of 1.3 radians, about 74 degrees, spread five bubbles almost
                        // evenly round a flattened ring. For the teeth the ring moves down by 0.25
                        // s, to the tooth's lower edge.
                        circle(p, cx + std::cos(k * 1.3) * s * 0.22,
                               cy + std::sin(k * 1.3) * s * 0.16 + (n == 6 ? s * 0.25 : 0),
                               s * 0.12);
                    },
                    palette::foam, {.outlineWidth = 2.5});
        }
        break;
    case 3: // shower water
        for (int k = 0; k < 3; ++k) {
            cartoon(cr,
                    [&](cairo_t* p) {
                        waterDrop(p, cx - s * 0.25 + k * s * 0.25, cy + (k % 2) * s * 0.12,
                                  s * 0.34, false);
                    },
                    palette::water, {.outlineWidth = 2.5});
        }
        break;
    case 4: // mud
        cartoon(cr, [&](cairo_t* p) { blobShape(p, cx, cy, s * 0.3, 5, 0.2, 0.5); }, palette::mud,
                {.outline = palette::mudDark});
        break;
    case 5: // red eye
        cartoon(
            cr, [&](cairo_t* p) { ellipse(p, cx, cy, s * 0.36, s * 0.24); }, palette::white);
        // Slightly smaller than the white, so a rim of it stays visible. At 0.4 alpha the white
        // shines through and the red turns pink; the pupil comes last to stay dark.
        flat(
            cr, [&](cairo_t* p) { ellipse(p, cx, cy, s * 0.34, s * 0.22); },
            palette::redEye.withAlpha(0.4));
        flat(
            cr, [&](cairo_t* p) { circle(p, cx, cy, s * 0.12); }, palette::pupil);
        break;
    case 7: // scratches
        cartoon(
            cr,
            [&](cairo_t* p) {
                roundedRect(p, cx - s * 0.38, cy - s * 0.25, s * 0.76, s * 0.5, s * 0.14);
            },
            palette::car1);
        // Gouges as the car has them: dark, with pale metal along their middle.
        for (double off : {-0.09, 0.09}) {
            const std::vector<Point> gouge{{cx - s * 0.27, cy + s * (0.06 + off)},
                                           {cx - s * 0.09, cy + s * (-0.06 + off)},
                                           {cx + s * 0.08, cy + s * (0.05 + off)},
                                           {cx + s * 0.27, cy + s * (-0.08 + off)}};
            // The wide dark line must come before the thin pale one, which then leaves 0.024 s of
            // dark on either side.
            line(cr, palette::scratchGouge, s * 0.07, gouge);
            line(cr, palette::scratch, s * 0.022, gouge);
        }
        break;
    case 8:  // flat tyre
    case 10: // dirty wheel
        cartoon(
            cr,
            [&](cairo_t* p) {
                // The flat tyre is squashed from 0.36 s to 0.26 s in half height and lowered by
                // 0.08 s, so its bottom, at 0.34 s, stays near the round wheel's 0.36 s and the
                // loss shows at the top. The rim below is lowered by the same amount.
                ellipse(p, cx, cy + (n == 8 ? s * 0.08 : 0), s * 0.36,
                        n == 8 ? s * 0.26 : s * 0.36);
            },
            palette::tyre);
        cartoon(cr, [&](cairo_t* p) { circle(p, cx, cy + (n == 8 ? s * 0.08 : 0), s * 0.16); },
                palette::rim, {.outlineWidth = 2.5});
        if (n == 10) {
            // Drawn after the rim, so the dirt laps over both tyre and rim.
            flat(
                cr,
                [&](cairo_t* p) { blobShape(p, cx + s * 0.16, cy - s * 0.16, s * 0.1, 4, 0.2, 1); },
                palette::grime);
        }
        break;
    case 9: // a drink can, as the tins on the car are
        cartoon(
            cr,
            [&](cairo_t* p) {
                // Down the left side, round the curved bottom and up the right; closing the path
                // leaves a straight top edge, which the lid drawn last covers.
                cairo_move_to(p, cx - s * 0.2, cy - s * 0.26);
                cairo_line_to(p, cx - s * 0.2, cy + s * 0.26);
                cairo_curve_to(p, cx - s * 0.2, cy + s * 0.36, cx + s * 0.2, cy + s * 0.36,
                               cx + s * 0.2, cy + s * 0.26);
                cairo_line_to(p, cx + s * 0.2, cy - s * 0.26);
                cairo_close_path(p);
            },
            palette::tin);
        flat(
            cr,
            [&](cairo_t* p) {
                // The band is a little narrower than the can, 0.185 s against 0.2 s to each side,
                // which keeps it off the can's side edges.
                cairo_rectangle(p, cx - s * 0.185, cy - s * 0.08, s * 0.37, s * 0.2);
            },
            palette::buttonRed);
        cartoon(cr, [&](cairo_t* p) { ellipse(p, cx, cy - s * 0.26, s * 0.2, s * 0.065); },
                palette::tin.tint(0.35), {.outlineWidth = 2.5, .highlight = false});
        break;
    case 11: // shine
        cartoon(cr, [&](cairo_t* p) { star(p, cx, cy, s * 0.4, s * 0.12, 4); }, palette::sparkle,
                {.outline = palette::gold});
        break;
    // Any number without a case of its own ends up here too, so an unknown task shows hearts
    // rather than an empty box.
    default: // sweet smell
        for (int k = 0; k < 3; ++k) {
            cartoon(cr,
                    [&](cairo_t* p) {
                        // The middle heart is raised by 0.15 s, as the offset is subtracted here,
                        // unlike in the leaves and drops.
                        heart(p, cx - s * 0.2 + k * s * 0.2, cy - (k % 2) * s * 0.15, s * 0.26,
                              false);
                    },
                    palette::buttonPink, {.outlineWidth = 2.5});
        }
    }
}

} // namespace assetgen::pictogram
