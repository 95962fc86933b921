/*
 * Paints the full-canvas scenes behind the game in cairo, along with a single bubble and the
 * two-line title. Each scene works from back to front: a gradient or flat colour first, then
 * shapes through flat, stroke and cartoon, so the order of calls decides which loose edges are
 * hidden by the next layer. Large positions are fractions of w and h and follow the canvas, while
 * many details (tiles, bottles, palm fronds, outlines) keep a fixed size in units. Scattered
 * details come from an Rng made afresh with a fixed seed in each call, so scenes share no state
 * and repeat exactly.
 */
#include "scenery.hpp"

#include "rng.hpp"

#include <cmath>

namespace assetgen::scenery {

namespace {

// Fills the full-width band from y0 to y1 and runs the colours over that band alone, so top sits
// at y0 and bottom at y1. A negative y1 stands for h: with neither bound given the whole canvas is
// filled, and with only y0 given the band runs down to h.
void gradient(cairo_t* cr, double w, double h, const Color& top, const Color& bottom, double y0 = 0,
              double y1 = -1) {
    if (y1 < 0) {
        y1 = h;
    }
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, y0, w, y1 - y0);
    cairo_fill(cr);
    // The context took its own reference in cairo_set_source, so this drops only ours and leaves
    // the gradient as the current source. Later drawing has to set its own colour.
    cairo_pattern_destroy(g);
}

} // namespace

// Three layers whose order matters: a body at half of alpha, the rim at full alpha, then a glint
// up and to the left. For r = 20 the glint is a dot of radius 4 centred 7 left and 7 above, well
// inside the rim.
void bubble(cairo_t* cr, double x, double y, double r, double alpha) {
    flat(
        cr, [&](cairo_t* p) { circle(p, x, y, r); }, palette::white.withAlpha(alpha * 0.5));
    stroke(
        cr, [&](cairo_t* p) { circle(p, x, y, r); }, palette::white.withAlpha(alpha), 2.5);
    flat(
        cr, [&](cairo_t* p) { circle(p, x - r * 0.35, y - r * 0.35, r * 0.2); },
        palette::white.withAlpha(alpha));
}

namespace {

// Scatters bubble centres over w by h; a radius of up to 30 can carry a bubble past those bounds,
// so callers pass a smaller h to keep clear of the ground. Positions scale with the canvas but
// radii do not.
void bubbles(cairo_t* cr, double w, double h, int count, std::uint32_t seed, double alpha) {
    Rng rng(seed);
    for (int k = 0; k < count; ++k) {
        // Separate statements fix the order of the draws as x, y, r. Swapping them, or adding a
        // draw between them, rearranges every picture that uses this function.
        const double x = rng.range(0, w);
        const double y = rng.range(0, h);
        const double r = rng.range(8, 30);
        bubble(cr, x, y, r, alpha);
    }
}

// The three puffs differ in size but end at the same depth, y + s * 0.5, because each smaller one
// is set lower by what its radius lacks: 0.5, 0.1 + 0.4 and 0.12 + 0.38. The bar fills the gaps
// between them along the bottom.
void cloud(cairo_t* cr, double x, double y, double s) {
    cartoon(cr,
            [&](cairo_t* p) {
                circle(p, x, y, s * 0.5);
                circle(p, x + s * 0.5, y + s * 0.1, s * 0.4);
                circle(p, x - s * 0.5, y + s * 0.12, s * 0.38);
                roundedRect(p, x - s * 0.85, y, s * 1.7, s * 0.45, s * 0.22);
            },
            palette::white, {.outlineWidth = 3, .shade = false});
}

// The trunk's foot stands at ground and y grows downwards, so heights are subtracted. The crown
// rises to s * 1.32 above ground (0.9 + 0.42), which makes s less than the full height.
void tree(cairo_t* cr, double x, double ground, double s, const Color& leaves) {
    cartoon(
        cr,
        [&](cairo_t* p) {
            roundedRect(p, x - s * 0.1, ground - s * 0.6, s * 0.2, s * 0.6, s * 0.05);
        },
        palette::woodDark);
    // Drawn after the trunk so that the leaves cover its top end: the trunk reaches s * 0.6 up,
    // while the middle circle comes down to s * 0.48.
    cartoon(
        cr,
        [&](cairo_t* p) {
            circle(p, x, ground - s * 0.9, s * 0.42);
            circle(p, x - s * 0.3, ground - s * 0.65, s * 0.3);
            circle(p, x + s * 0.3, ground - s * 0.65, s * 0.3);
        },
        leaves);
}

// A ridge around the height top, filled down past the bottom of the canvas so that it covers
// whatever was painted there. The ridge swings h * 0.04 either way, 25.6 units for h = 640, and
// makes about 1.3 waves across w. Giving two hills different phases keeps their ridges from
// running parallel.
void hill(cairo_t* cr, double w, double h, double top, double phase, const Color& c) {
    cartoon(cr,
            [&](cairo_t* p) {
                // The lower corners lie 10 units outside the canvas, which keeps the bottom
                // outline out of the picture.
                cairo_move_to(p, -10, h + 10);
                for (int k = 0; k <= 40; ++k) {
                    const double x = w * k / 40.0;
                    cairo_line_to(p, x, top + std::sin(k / 40.0 * 6.28 * 1.3 + phase) * h * 0.04);
                }
                cairo_line_to(p, w + 10, h + 10);
                cairo_close_path(p);
            },
            c, {.outlineWidth = 4, .highlight = false});
}

} // namespace

void spaGarage(cairo_t* cr, double w, double h) {
    setColor(cr, palette::tile);
    cairo_paint(cr);
    // The wall ends and the floor begins here; the grid lines, the floor gradient and the dividing
    // line all use this height and must move together.
    const double floor = h * 0.72;
    const double t = 64;
    for (double x = 0; x < w; x += t) {
        stroke(
            cr,
            [&](cairo_t* p) {
                cairo_move_to(p, x, 0);
                cairo_line_to(p, x, floor);
            },
            palette::tileLine, 3);
    }
    for (double y = 0; y < floor; y += t) {
        stroke(
            cr,
            [&](cairo_t* p) {
                cairo_move_to(p, 0, y);
                cairo_line_to(p, w, y);
            },
            palette::tileLine, 3);
    }
    // a band of coloured tiles and the shower pipes along the wall
    for (double x = 0; x < w; x += t) {
        // The column number picks the colour in turn: x = 0 is teal, 64 pink, 128 yellow, and 192
        // teal again.
        const int k = static_cast<int>(x / t) % 3;
        const Color c =
            k == 0 ? palette::buttonTeal : (k == 1 ? palette::buttonPink : palette::buttonYellow);
        // Fills the third row of the grid, from y = 128 to 192. The inset of 2 on each side clears
        // the grid lines, which reach 1.5 units into a tile.
        flat(
            cr, [&](cairo_t* p) { cairo_rectangle(p, x + 2, t * 2 + 2, t - 4, t - 4); },
            c.withAlpha(0.6));
    }
    cartoon(
        cr, [&](cairo_t* p) { roundedRect(p, -10, h * 0.12, w + 20, 18, 9); }, palette::chrome);
    gradient(cr, w, h, palette::waterDeep.tint(0.5), palette::waterDeep.tint(0.2), floor, h);
    stroke(
        cr,
        [&](cairo_t* p) {
            cairo_move_to(p, 0, floor);
            cairo_line_to(p, w, floor);
        },
        palette::outline, 4);
    cartoon(cr, [&](cairo_t* p) { ellipse(p, w * 0.55, h * 0.9, 60, 14); }, palette::chrome,
            {.outlineWidth = 3});
    // a shelf of shampoo bottles on the wall
    cartoon(
        cr, [&](cairo_t* p) { roundedRect(p, w * 0.62, h * 0.5, w * 0.3, 14, 6); }, palette::wood);
    const Color bottles[] = {palette::buttonPink, palette::buttonGreen, palette::buttonPurple,
                             palette::buttonOrange};
    // The count must match the bottles array. Each bottle is 64 tall and starts 64 above the
    // shelf's top edge, so it stands on the shelf; its cap overlaps it by 2 units, leaving no gap
    // between them.
    for (int k = 0; k < 4; ++k) {
        const double x = w * 0.64 + k * w * 0.07;
        cartoon(cr, [&](cairo_t* p) { roundedRect(p, x, h * 0.5 - 64, 36, 64, 12); }, bottles[k],
                {.outlineWidth = 3});
        cartoon(cr, [&](cairo_t* p) { roundedRect(p, x + 10, h * 0.5 - 78, 16, 16, 4); },
                palette::white, {.outlineWidth = 3});
    }
    // Centres stay above h * 0.6 while the floor starts at h * 0.72, so the bubbles gather in
    // front of the wall.
    bubbles(cr, w, h * 0.6, 18, 11, 0.8);
}

void beachWash(cairo_t* cr, double w, double h) {
    gradient(cr, w, h, palette::sky.tint(-0.1), palette::sky.tint(0.5), 0, h * 0.5);
    cartoon(cr, [&](cairo_t* p) { circle(p, w * 0.82, h * 0.16, h * 0.09); }, palette::gold,
            {.outlineWidth = 3, .shade = false});
    cloud(cr, w * 0.3, h * 0.14, h * 0.12);
    cloud(cr, w * 0.6, h * 0.22, h * 0.09);
    // Starts above the sky's lower end at h * 0.5 and is painted over it, which puts the horizon
    // at h * 0.42.
    gradient(cr, w, h, palette::waterDeep, palette::water, h * 0.42, h * 0.56);
    for (int k = 0; k < 8; ++k) {
        // With y down, angles from 3.4 to 6.0 radians lie just inside the upper half of the
        // circle, so each arc is a small crest, open below.
        stroke(
            cr, [&](cairo_t* p) { cairo_arc(p, w * (0.06 + k * 0.13), h * 0.5, 18, 3.4, 6.0); },
            palette::white, 3);
    }
    cartoon(cr,
            [&](cairo_t* p) {
                cairo_move_to(p, -10, h * 0.56);
                cairo_curve_to(p, w * 0.3, h * 0.52, w * 0.7, h * 0.6, w + 10, h * 0.55);
                cairo_line_to(p, w + 10, h + 10);
                cairo_line_to(p, -10, h + 10);
                cairo_close_path(p);
            },
            palette::sand, {.highlight = false});
    // palm tree at the right, a beach umbrella at the left
    stroke(
        cr,
        [&](cairo_t* p) {
            cairo_move_to(p, w * 0.93, h * 0.8);
            cairo_curve_to(p, w * 0.9, h * 0.6, w * 0.95, h * 0.45, w * 0.9, h * 0.32);
        },
        palette::woodDark, 18);
    // Fronds droop from the crown to both sides.
    for (int k = 0; k < 6; ++k) {
        // The first three fronds go left and the others right, and k % 3 makes the lower ones
        // longer. For k = 5: side 1, reach 70 + 36 = 106, drop 10 + 52 = 62, so the tip ends 106
        // right of the crown and 62 below it.
        const double side = k < 3 ? -1 : 1;
        const double reach = 70 + (k % 3) * 18;
        const double drop = 10 + (k % 3) * 26;
        cartoon(cr,
                [&](cairo_t* p) {
                    // The same point as the end of the trunk's curve above; move both together or
                    // the fronds come loose.
                    const double x0 = w * 0.9, y0 = h * 0.32;
                    cairo_move_to(p, x0, y0);
                    cairo_curve_to(p, x0 + side * reach * 0.5, y0 - 40, x0 + side * reach, y0 - 10,
                                   x0 + side * reach, y0 + drop);
                    cairo_curve_to(p, x0 + side * reach * 0.7, y0 + drop * 0.3,
                                   x0 + side * reach * 0.4, y0 - 6, x0, y0 + 8);
                    cairo_close_path(p);
                },
                palette::grass.tint(-0.2), {.outlineWidth = 3});
    }
    cartoon(
        cr,
        [&](cairo_t* p) {
            cairo_move_to(p, w * 0.2, h * 0.5);
            cairo_curve_to(p, w * 0.22, h * 0.4, w * 0.36, h * 0.4, w * 0.38, h * 0.5);
            cairo_close_path(p);
        },
        palette::buttonRed);
    // The pole stands halfway between the canopy's edges at w * 0.2 and w * 0.38, and its top
    // starts inside the canopy.
    stroke(
        cr,
        [&](cairo_t* p) {
            cairo_move_to(p, w * 0.29, h * 0.46);
            cairo_line_to(p, w * 0.29, h * 0.66);
        },
        palette::outline, 6);
}

void forestStream(cairo_t* cr, double w, double h) {
    gradient(cr, w, h, palette::sky, palette::sky.tint(0.6), 0, h * 0.6);
    hill(cr, w, h, h * 0.42, 0.5, palette::grass.tint(-0.15));
    for (int k = 0; k < 7; ++k) {
        // The feet, at h * 0.5 or 12 units lower, stay below the far ridge, which dips to h * 0.46
        // at most, so the trees stand on that hill. The near hill is painted after them.
        tree(cr, w * (0.08 + k * 0.145), h * 0.5 + (k % 2) * 12, h * 0.26,
             k % 2 ? palette::forest : palette::grass.tint(-0.3));
    }
    hill(cr, w, h, h * 0.6, 2.0, palette::grass);
    cartoon(cr,
            [&](cairo_t* p) {
                cairo_move_to(p, w * 0.62, h * 0.6);
                cairo_curve_to(p, w * 0.55, h * 0.75, w * 0.85, h * 0.85, w * 0.7, h + 10);
                cairo_line_to(p, w * 1.02, h + 10);
                cairo_curve_to(p, w * 1.05, h * 0.85, w * 0.8, h * 0.72, w * 0.72, h * 0.6);
                cairo_close_path(p);
            },
            palette::water, {.highlight = false});
    for (int k = 0; k < 4; ++k) {
        cartoon(cr,
                [&](cairo_t* p) {
                    ellipse(p, w * (0.12 + k * 0.12), h * (0.88 - (k % 2) * 0.05), 34, 18);
                },
                palette::roof, {.outlineWidth = 3});
    }
    Rng rng(5);
    for (int k = 0; k < 14; ++k) {
        // These bounds keep the dots on the near hill, whose ridge dips no lower than h * 0.64,
        // and to the left of the stream.
        const double x = rng.range(0, w * 0.55);
        const double y = rng.range(h * 0.65, h * 0.98);
        flat(
            cr, [&](cairo_t* p) { circle(p, x, y, 5); },
            k % 2 ? palette::buttonYellow : palette::white);
    }
}

void cityRooftop(cairo_t* cr, double w, double h) {
    gradient(cr, w, h, palette::sunsetTop, palette::sunsetBottom, 0, h * 0.62);
    cartoon(cr, [&](cairo_t* p) { circle(p, w * 0.7, h * 0.5, h * 0.14); }, palette::gold.tint(0.2),
            {.outlineWidth = 0, .shade = false});
    Rng rng(9);
    // Starts off the canvas so the skyline has no gap at the left. Each turn moves on by at least
    // 66 units, so the loop ends, and the last building may run past the right edge.
    double x = -20;
    while (x < w) {
        const double bw = rng.range(60, 120);
        const double bh = rng.range(h * 0.15, h * 0.4);
        // The extra 10 units reach below the roof line at h * 0.62, where the roof painted later
        // covers them.
        cartoon(cr, [&](cairo_t* p) { cairo_rectangle(p, x, h * 0.62 - bh, bw, bh + 10); },
                palette::city.tint(rng.range(-0.1, 0.2)), {.outlineWidth = 3, .highlight = false});
        // For h = 640 and the lowest building, bh = 96, rows start at 314.8, 340.8 and 366.8, the
        // limit being 372. The narrowest building, 60 wide, gets two columns.
        for (double wy = h * 0.62 - bh + 14; wy < h * 0.6 - 12; wy += 26) {
            for (double wx = x + 10; wx < x + bw - 16; wx += 22) {
                // One number is drawn for every window place, lit or not, from the sequence that
                // also sizes the buildings. Changing the spacing therefore changes every building
                // after the first.
                if (rng.next() < 0.5) {
                    flat(
                        cr, [&](cairo_t* p) { cairo_rectangle(p, wx, wy, 10, 12); },
                        palette::headlight);
                }
            }
        }
        x += bw + 6;
    }
    gradient(cr, w, h, palette::roof, palette::roof.tint(-0.25), h * 0.62, h);
    for (double rx = 0; rx < w; rx += 40) {
        stroke(
            cr,
            [&](cairo_t* p) {
                cairo_move_to(p, rx, h * 0.56);
                cairo_line_to(p, rx, h * 0.62);
            },
            palette::outline, 3);
    }
    stroke(
        cr,
        [&](cairo_t* p) {
            cairo_move_to(p, 0, h * 0.56);
            cairo_line_to(p, w, h * 0.56);
        },
        palette::outline, 5);
    cartoon(
        cr, [&](cairo_t* p) { roundedRect(p, w * 0.86, h * 0.3, 90, 110, 20); }, palette::wood);
    // the water tank stands on the roof on two legs
    for (double leg : {0.87, 0.94}) {
        stroke(
            cr,
            [&](cairo_t* p) {
                cairo_move_to(p, w * leg + 8, h * 0.3 + 110);
                cairo_line_to(p, w * leg + 8, h * 0.64);
            },
            palette::outline, 7);
    }
}

void stage(cairo_t* cr, double w, double h) {
    gradient(cr, w, h, palette::buttonPurple.tint(-0.4), palette::buttonPurple.tint(-0.1), 0,
             h * 0.7);
    // The beams run down to h * 0.8, and the floor painted next from h * 0.7 covers their lower
    // ends, so the light appears to stop where the floor begins.
    for (int k = 0; k < 3; ++k) {
        flat(
            cr,
            [&](cairo_t* p) {
                cairo_move_to(p, w * (0.35 + k * 0.2), 0);
                cairo_line_to(p, w * (0.25 + k * 0.2), h * 0.8);
                cairo_line_to(p, w * (0.45 + k * 0.2), h * 0.8);
                cairo_close_path(p);
            },
            palette::white.withAlpha(0.12));
    }
    gradient(cr, w, h, palette::wood, palette::woodDark, h * 0.7, h);
    // Two draped curtains, the right one the mirror of the left: gathered in at a gold tie,
    // with folds running down them.
    const double edge = w * 0.12;
    // Kept as one path because it serves twice: as the shape to draw and as the clip for its
    // folds.
    const auto curtain = [&](cairo_t* p) {
        cairo_move_to(p, -10, -10);
        cairo_line_to(p, edge + 40, -10);
        cairo_curve_to(p, edge, h * 0.3, edge + 30, h * 0.6, edge, h * 0.85);
        cairo_line_to(p, -10, h * 0.85);
        cairo_close_path(p);
    };
    for (const bool right : {false, true}) {
        cairo_save(cr);
        // Maps x to w - x, so the same left-hand coordinates draw the right curtain, with its
        // outer edge at w + 10.
        if (right) {
            cairo_translate(cr, w, 0);
            cairo_scale(cr, -1, 1);
        }
        cartoon(cr, curtain, palette::buttonRed);
        // This inner save confines the clip to the folds. The tie drawn after the matching restore
        // can then reach past the gathered cloth, while the mirroring stays in force until the
        // outer restore.
        cairo_save(cr);
        curtain(cr);
        cairo_clip(cr);
        for (int k = 1; k <= 3; ++k) {
            const double x = edge * k / 4.0;
            stroke(
                cr,
                [&](cairo_t* p) {
                    cairo_move_to(p, x + 10, -10);
                    cairo_curve_to(p, x * 0.8, h * 0.3, x + 14, h * 0.6, x * 0.9, h * 0.85);
                },
                palette::buttonRed.tint(-0.3), 5);
        }
        cairo_restore(cr);
        cartoon(cr, [&](cairo_t* p) { roundedRect(p, -10, h * 0.52, edge + 22, 14, 7); },
                palette::gold, {.outlineWidth = 3});
        cairo_restore(cr);
    }
    cartoon(
        cr,
        [&](cairo_t* p) {
            cairo_move_to(p, -10, -10);
            cairo_line_to(p, w + 10, -10);
            // Goes back from right to left so the outline closes without crossing itself. Odd
            // points hang 14 units lower, which makes the zigzag hem, and drawing it after the
            // curtains hides their tops.
            for (int k = 10; k >= 0; --k) {
                cairo_line_to(p, w * k / 10.0, h * 0.08 + (k % 2) * 14);
            }
            cairo_close_path(p);
        },
        palette::buttonRed.tint(-0.15));
    Rng rng(3);
    for (int k = 0; k < 12; ++k) {
        flat(
            cr,
            [&](cairo_t* p) {
                star(p, rng.range(w * 0.15, w * 0.85), rng.range(h * 0.12, h * 0.6), 9, 4, 5);
            },
            palette::gold.withAlpha(0.8));
    }
}

void sunnyHills(cairo_t* cr, double w, double h) {
    gradient(cr, w, h, palette::sky.tint(-0.15), palette::sky.tint(0.5), 0, h * 0.7);
    cloud(cr, w * 0.15, h * 0.2, h * 0.1);
    cloud(cr, w * 0.85, h * 0.15, h * 0.12);
    hill(cr, w, h, h * 0.62, 1.0, palette::grass.tint(-0.1));
    // The near hill goes last so that it overlaps the far one, whose own fill already covers the
    // sky's lower end at h * 0.7.
    hill(cr, w, h, h * 0.78, 3.0, palette::grass);
    bubbles(cr, w, h * 0.7, 16, 21, 0.9);
}

void showroom(cairo_t* cr, double w, double h) {
    gradient(cr, w, h, palette::buttonBlue.tint(-0.2), palette::buttonBlue.tint(0.3), 0, h * 0.65);
    // Each beam is centred under its starting point, give or take a hair, and leaves w * 0.06
    // between its foot and the next. The floor gradient then covers everything below h * 0.65.
    for (int k = 0; k < 4; ++k) {
        flat(
            cr,
            [&](cairo_t* p) {
                cairo_move_to(p, w * (0.125 + k * 0.25), 0);
                cairo_line_to(p, w * (0.03 + k * 0.25), h * 0.9);
                cairo_line_to(p, w * (0.22 + k * 0.25), h * 0.9);
                cairo_close_path(p);
            },
            palette::white.withAlpha(0.15));
    }
    gradient(cr, w, h, palette::tile, palette::tileLine, h * 0.65, h);
    bubbles(cr, w, h * 0.6, 14, 33, 0.7);
}

void bubblySky(cairo_t* cr, double w, double h, const Color& top, const Color& bottom) {
    gradient(cr, w, h, top, bottom);
    bubbles(cr, w, h, 30, 41, 0.8);
}

// The two words are shifted opposite ways around (cx, cy) to give a staggered look. For size = 100
// they are placed at (cx - 10, cy - 55) and (cx + 10, cy + 50), 105 units apart in height.
void title(cairo_t* cr, double cx, double cy, double size) {
    label(cr, "Bubbly", cx - size * 0.1, cy - size * 0.55, size, palette::buttonYellow,
          palette::outline);
    label(cr, "Wheels", cx + size * 0.1, cy + size * 0.5, size, palette::buttonPink,
          palette::outline);
}

} // namespace assetgen::scenery
