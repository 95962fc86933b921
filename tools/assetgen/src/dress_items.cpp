/*
 * Draws the dress-up pieces in y-up coordinates, where a larger y is higher: hats, glasses, neck
 * wear, stickers and decorations that stand on the ground. An item number from 1 to 4 picks the
 * shape, and for many pieces also a colour from one shared table. hat and beside map a fixed
 * design size onto the given box and leave the drawing to drawHat and drawBeside; neck and sticker
 * work in the box itself, and glasses follow the car's eyes. Within a piece, later calls cover
 * earlier ones, so their order matters.
 */
#include "dress_items.hpp"

#include <cmath>
#include <numbers>

namespace assetgen::dress {

namespace {
constexpr double pi = std::numbers::pi;
// Indexed by item - 1, so callers that look up a colour need an item from 1 to 4. Pieces with a
// colour of their own, such as the bow tie, ignore the entry.
constexpr std::array<Color, 4> itemColors{palette::buttonPurple, palette::buttonPink, palette::gold,
                                          palette::buttonBlue};
// Declared ahead because hat and beside call these before their bodies appear; the later unnamed
// namespaces are the same one, reopened.
void drawHat(cairo_t* cr, const Box& b, int item);
void drawBeside(cairo_t* cr, const Box& b, int item);
} // namespace

void hat(cairo_t* cr, const Box& box, int item) {
    // Hats are drawn for a 300 x 150 box and scaled into the car's.
    cairo_save(cr);
    // Moving before scaling puts the design's origin on the box's corner. Width and height scale
    // separately: a 220 x 100 box gives 0.73 and 0.67, so the hat comes out slightly flatter than
    // designed.
    cairo_translate(cr, box.x, box.y);
    cairo_scale(cr, box.w / 300, box.h / 150);
    const Box b{0, 0, 300, 150};
    drawHat(cr, b, item);
    cairo_restore(cr);
}

namespace {
// Works in the 300 x 150 design box with b.y as the bottom edge, so the fixed numbers below are
// design units and not the car's.
void drawHat(cairo_t* cr, const Box& b, int item) {
    const double cx = b.x + b.w / 2;
    const Color c = itemColors[item - 1];
    switch (item) {
    case 1: // top hat
        cartoon(
            cr, [&](cairo_t* p) { roundedRect(p, cx - 70, b.y + 40, 140, 100, 14); }, c);
        // The brim reaches from 16 to 56 above the bottom and follows the crown, whose lower edge
        // at 40 it hides.
        cartoon(
            cr, [&](cairo_t* p) { ellipse(p, cx, b.y + 36, 120, 20); }, c);
        // The band is 136 wide against the crown's 140, which leaves the crown's outline visible
        // on both sides.
        flat(
            cr, [&](cairo_t* p) { cairo_rectangle(p, cx - 68, b.y + 52, 136, 18); },
            palette::buttonRed);
        break;
    case 2: // party cone with a pompom
        cartoon(
            cr,
            [&](cairo_t* p) {
                cairo_move_to(p, cx - 70, b.y + 20);
                cairo_line_to(p, cx, b.y + 130);
                cairo_line_to(p, cx + 70, b.y + 20);
                cairo_close_path(p);
            },
            c);
        // The dots climb to the right, from 45 to 67 to 89 above the bottom.
        for (int k = 0; k < 3; ++k) {
            flat(
                cr, [&](cairo_t* p) { circle(p, cx - 20 + k * 20, b.y + 45 + k * 22, 8); },
                palette::gold);
        }
        // Drawn after the cone so that it covers the tip at 130; its own top at 146 stays inside
        // the design box.
        cartoon(
            cr, [&](cairo_t* p) { circle(p, cx, b.y + 132, 14); }, palette::white);
        break;
    case 3: // crown
        cartoon(
            cr,
            [&](cairo_t* p) {
                cairo_move_to(p, cx - 90, b.y + 20);
                cairo_line_to(p, cx - 100, b.y + 110);
                cairo_line_to(p, cx - 50, b.y + 70);
                cairo_line_to(p, cx, b.y + 130);
                cairo_line_to(p, cx + 50, b.y + 70);
                cairo_line_to(p, cx + 100, b.y + 110);
                cairo_line_to(p, cx + 90, b.y + 20);
                cairo_close_path(p);
            },
            c);
        // The jewels sit under the two dips and the middle point. Their tops at 42 + 11 = 53 stay
        // below the dips at 70.
        for (int k = -1; k <= 1; ++k) {
            cartoon(cr, [&](cairo_t* p) { circle(p, cx + k * 50, b.y + 42, 11); },
                    k == 0 ? palette::buttonRed : palette::buttonBlue, {.outlineWidth = 3});
        }
        break;
    default: // baseball cap
        cartoon(
            cr,
            [&](cairo_t* p) {
                cairo_move_to(p, cx - 95, b.y + 24);
                // The curve rises three quarters of the way to its control points, so the dome
                // peaks at 24 + 0.75 * 116 = 111 and not at 140.
                cairo_curve_to(p, cx - 95, b.y + 140, cx + 85, b.y + 140, cx + 85, b.y + 24);
                cairo_close_path(p);
            },
            c);
        cartoon(
            cr, [&](cairo_t* p) { ellipse(p, cx + 100, b.y + 28, 52, 16); }, c.tint(-0.2));
        cartoon(cr, [&](cairo_t* p) { star(p, cx - 5, b.y + 70, 24, 10, 5, 180); }, palette::white,
                {.outlineWidth = 3});
    }
}

} // namespace

// Takes no box: the lenses and the bridge are placed from the car's eye centres and radii, so
// moving an eye in the layout moves the glasses with it.
void glasses(cairo_t* cr, const CarLayout& car, int item) {
    const Color c = itemColors[item - 1];
    const Eye& l = car.left;
    const Eye& r = car.right;
    const auto lens = [&](cairo_t* p, const Eye& e) {
        // The larger eye radius plus 10 lets a round lens enclose the whole eye: radii of 46 and
        // 54 give 64.
        const double s = std::max(e.rx, e.ry) + 10;
        switch (item) {
        case 2:
            star(p, e.centre.x, e.centre.y, s + 8, s * 0.6, 5, 180);
            break;
        case 3:
            heart(p, e.centre.x, e.centre.y + 6, s * 1.5, true);
            break;
        case 4:
            roundedRect(p, e.centre.x - s, e.centre.y - s * 0.8, 2 * s, 1.6 * s, 18);
            break;
        default:
            circle(p, e.centre.x, e.centre.y, s);
        }
    };
    // Item 4 gets dark glass; the others stay thin enough for the eyes to show through.
    const Color glass =
        item == 4 ? palette::outline.withAlpha(0.75) : palette::glass.withAlpha(0.35);
    for (const Eye* e : {&l, &r}) {
        // The glass is filled without an outline, then the frame goes over its edge in two passes:
        // a wide coloured line and a thin dark one along its middle. The lens path is built anew
        // for each pass.
        cartoon(cr, [&](cairo_t* p) { lens(p, *e); }, glass, {.outlineWidth = 0});
        stroke(
            cr, [&](cairo_t* p) { lens(p, *e); }, c, 9);
        stroke(
            cr, [&](cairo_t* p) { lens(p, *e); }, palette::outline, 2);
    }
    stroke(
        cr,
        [&](cairo_t* p) {
            // The bridge starts 6 outside the inner edge of each eye. Its ends lie 6 above the eye
            // centres and its control points 22 above, so the arch peaks 18 above them.
            cairo_move_to(p, l.centre.x + l.rx + 6, l.centre.y + 6);
            cairo_curve_to(p, l.centre.x + l.rx + 20, l.centre.y + 22, r.centre.x - r.rx - 20,
                           r.centre.y + 22, r.centre.x - r.rx - 6, r.centre.y + 6);
        },
        c, 8);
}

// Nothing is scaled here: most sizes are fixed distances from the box's middle, while the garland,
// the scarf's band and the medal's ribbon follow the box's width. A much smaller box would
// therefore cut pieces off.
void neck(cairo_t* cr, const Box& b, int item) {
    const double cx = b.x + b.w / 2;
    const double cy = b.y + b.h / 2;
    const Color c = itemColors[item - 1];
    switch (item) {
    case 1: // bow tie
        for (double s : {-1.0, 1.0}) {
            cartoon(
                cr,
                [&](cairo_t* p) {
                    cairo_move_to(p, cx, cy);
                    cairo_line_to(p, cx + s * 70, cy + 34);
                    cairo_line_to(p, cx + s * 70, cy - 34);
                    cairo_close_path(p);
                },
                palette::buttonRed);
        }
        // The knot comes after both wings to cover the point where they meet.
        cartoon(
            cr, [&](cairo_t* p) { roundedRect(p, cx - 14, cy - 16, 28, 32, 8); },
            palette::buttonRed.tint(-0.2));
        break;
    case 2: // flower garland
        for (int k = 0; k < 7; ++k) {
            const double x = b.x + 16 + k * (b.w - 32) / 6;
            // The ends hang at cy + 16 and the middle flower at cy - 6. With y up, this makes the
            // chain sag.
            const double y = cy + 16 - 22 * std::sin(pi * k / 6);
            cartoon(cr, [&](cairo_t* p) { star(p, x, y, 17, 9, 5); },
                    k % 2 == 0 ? palette::flowerPetal : palette::gold, {.outlineWidth = 3});
        }
        break;
    case 3: { // a knitted scarf: wrapped round, knotted at one side, two striped ends hanging
        const double knotX = cx + 36, knotY = cy + 14;
        // Fills a shape, then clips to it so that the bars can be plain rectangles over the whole
        // range. The outline is stroked again at the end because the bars have painted over its
        // inner half. `across` spaces upright bars along x; otherwise level bars are spaced along
        // y.
        const auto stripes = [&](const PathFn& shape, double x0, double x1, double y0, double y1,
                                 bool across) {
            cartoon(cr, shape, c);
            cairo_save(cr);
            shape(cr);
            cairo_clip(cr);
            // Five bars divide the range into six equal parts, so none falls on an end.
            for (int k = 1; k < 6; ++k) {
                flat(
                    cr,
                    [&](cairo_t* p) {
                        if (across) {
                            cairo_rectangle(p, x0 + k * (x1 - x0) / 6 - 4, y0, 8, y1 - y0);
                        } else {
                            cairo_rectangle(p, x0, y0 + k * (y1 - y0) / 6 - 3, x1 - x0, 6);
                        }
                    },
                    palette::white.withAlpha(0.85));
            }
            cairo_restore(cr);
            stroke(cr, shape, palette::outline, 3);
        };
        stripes([&](cairo_t* p) { roundedRect(p, b.x + 6, cy - 2, b.w - 12, 34, 16); }, b.x,
                b.x + b.w, cy - 2, cy + 32, true);
        for (const double lean : {-1.0, 1.0}) {
            const auto tail = [&](cairo_t* p) {
                cairo_move_to(p, knotX - 16, knotY);
                cairo_line_to(p, knotX + 16, knotY);
                // Each end slants 18 to its own side on the way down, so the two part below the
                // knot.
                cairo_line_to(p, knotX + lean * 18 + 16, b.y + 10);
                cairo_line_to(p, knotX + lean * 18 - 16, b.y + 10);
                cairo_close_path(p);
            };
            stripes(tail, knotX - 30, knotX + 30, b.y + 10, knotY, false);
            for (int k = 0; k < 4; ++k) { // the fringe
                stroke(
                    cr,
                    [&](cairo_t* p) {
                        // Four threads at -12, -4, 4 and 12 from the middle of the end's lower
                        // edge, hanging from 10 down to 2 above the box's bottom.
                        const double x = knotX + lean * 18 - 12 + k * 8;
                        cairo_move_to(p, x, b.y + 10);
                        cairo_line_to(p, x, b.y + 2);
                    },
                    c.tint(-0.3), 3);
            }
        }
        // The knot is last: it hides the flat tops of both ends and the place where they leave the
        // band.
        cartoon(
            cr, [&](cairo_t* p) { ellipse(p, knotX, knotY + 2, 20, 15); }, c.tint(-0.15));
        break;
    }
    default: // gold medal on a ribbon
        stroke(
            cr,
            [&](cairo_t* p) {
                cairo_move_to(p, b.x + 20, b.y + b.h - 6);
                cairo_line_to(p, cx, cy - 4);
                cairo_line_to(p, b.x + b.w - 20, b.y + b.h - 6);
            },
            palette::buttonBlue, 10);
        // The disc covers the point of the ribbon, which meets 4 above the disc's centre.
        cartoon(
            cr, [&](cairo_t* p) { circle(p, cx, cy - 8, 26); }, palette::gold);
        cartoon(cr, [&](cairo_t* p) { star(p, cx, cy - 8, 14, 6, 5, 180); }, palette::white,
                {.outlineWidth = 2});
    }
}

void sticker(cairo_t* cr, const Box& b, int item) {
    const double cx = b.x + b.w / 2;
    const double cy = b.y + b.h / 2;
    // Half the shorter side less a margin of 8 for the outline: a 140 x 110 box gives 47. The
    // shapes below are built from this, so they stay inside boxes of different proportions.
    const double s = std::min(b.w, b.h) / 2 - 8;
    switch (item) {
    case 1:
        cartoon(
            cr, [&](cairo_t* p) { star(p, cx, cy, s, s * 0.45, 5, 180); }, palette::gold);
        break;
    case 2:
        cartoon(
            cr, [&](cairo_t* p) { heart(p, cx, cy + 6, s * 1.6, true); }, palette::buttonPink);
        break;
    case 3:
        cartoon(
            cr,
            [&](cairo_t* p) {
                // A lightning bolt: the corners at cx make the two kinks, and the tips lean 10 to
                // either side. These small offsets are fixed; only the reach follows `s`.
                cairo_move_to(p, cx + 10, cy + s);
                cairo_line_to(p, cx - s * 0.6, cy - 4);
                cairo_line_to(p, cx, cy - 4);
                cairo_line_to(p, cx - 10, cy - s);
                cairo_line_to(p, cx + s * 0.6, cy + 8);
                cairo_line_to(p, cx, cy + 8);
                cairo_close_path(p);
            },
            palette::buttonYellow);
        break;
    default:
        for (int k = 0; k < 5; ++k) {
            // The first petal points straight up and the rest follow every 72 degrees. They reach
            // 0.5 + 0.42 = 0.92 of `s` and overlap; the gold disc then covers the middle.
            const double a = k * 2 * pi / 5 + pi / 2;
            cartoon(cr,
                    [&](cairo_t* p) {
                        circle(p, cx + std::cos(a) * s * 0.5, cy + std::sin(a) * s * 0.5, s * 0.42);
                    },
                    palette::flowerPetal, {.outlineWidth = 3});
        }
        cartoon(cr, [&](cairo_t* p) { circle(p, cx, cy, s * 0.35); }, palette::gold,
                {.outlineWidth = 3});
    }
}

void beside(cairo_t* cr, const Box& box, int item) {
    // Each decoration is drawn for its own design size and scaled into its box, standing on
    // the box's bottom edge.
    constexpr double designW[] = {120, 120, 110, 110};
    // The sizes are looked up by item - 1, so the item must lie between 1 and 4.
    constexpr double designH[] = {140, 140, 100, 100};
    const double dw = designW[item - 1], dh = designH[item - 1];
    // One factor for both directions keeps the proportions, unlike in hat. Item 1 in a 240 x 210
    // box gets min(2, 1.5) = 1.5 and fills 180 x 210.
    const double k = std::min(box.w / dw, box.h / dh);
    cairo_save(cr);
    // The origin is the middle of the bottom edge, so spare width is shared between both sides and
    // spare height stays above. The design box passed on starts at -dw / 2 to match.
    cairo_translate(cr, box.x + box.w / 2, box.y);
    cairo_scale(cr, k, k);
    drawBeside(cr, {-dw / 2, 0, dw, dh}, item);
    cairo_restore(cr);
}

namespace {
void drawBeside(cairo_t* cr, const Box& b, int item) {
    const double cx = b.x + b.w / 2;
    switch (item) {
    case 1: // balloons
        for (int k = 0; k < 3; ++k) {
            const double x = cx - 30 + k * 30;
            // In the design height of 140 the outer balloons float at 104 and the middle one at
            // 90.
            const double y = b.y + b.h - 36 - (k % 2) * 14;
            // Each string starts inside its own balloon, which is painted over that end, and all
            // three meet 6 above the ground.
            stroke(
                cr,
                [&](cairo_t* p) {
                    cairo_move_to(p, x, y - 26);
                    cairo_line_to(p, cx, b.y + 6);
                },
                palette::outline, 2);
            cartoon(
                cr, [&](cairo_t* p) { ellipse(p, x, y, 22, 28); }, itemColors[k]);
        }
        break;
    case 2: // flower in a pot
        stroke(
            cr,
            [&](cairo_t* p) {
                cairo_move_to(p, cx, b.y + 40);
                cairo_line_to(p, cx, b.y + b.h - 40);
            },
            palette::forest, 6);
        // Reuses the flower sticker. Its 68-unit box is centred 40 below the top, exactly where
        // the stem ends, so the stem's tip is hidden behind the flower.
        sticker(cr, {cx - 34, b.y + b.h - 74, 68, 68}, 4);
        // The pot follows the stem and covers its lower end: the stem starts at 40, the pot's rim
        // is at 50.
        cartoon(
            cr,
            [&](cairo_t* p) {
                cairo_move_to(p, cx - 36, b.y + 50);
                cairo_line_to(p, cx + 36, b.y + 50);
                cairo_line_to(p, cx + 26, b.y + 6);
                cairo_line_to(p, cx - 26, b.y + 6);
                cairo_close_path(p);
            },
            palette::buttonOrange);
        break;
    case 3: // gift box
        cartoon(
            cr, [&](cairo_t* p) { roundedRect(p, cx - 40, b.y + 6, 80, 66, 8); },
            palette::buttonPink);
        flat(
            cr, [&](cairo_t* p) { cairo_rectangle(p, cx - 8, b.y + 8, 16, 62); }, palette::gold);
        for (double s : {-1.0, 1.0}) {
            // The loops touch in the middle and reach down to 70, just over the box's top edge at
            // 72, so the bow sits on the lid.
            cartoon(cr, [&](cairo_t* p) { ellipse(p, cx + s * 16, b.y + 80, 16, 10); },
                    palette::gold, {.outlineWidth = 3});
        }
        break;
    default: // teddy bear
        cartoon(
            cr,
            [&](cairo_t* p) {
                // Ears, head and body share one path and so one colour; the face is added on top
                // afterwards. The ears reach 96, within the design height of 100.
                circle(p, cx - 24, b.y + 84, 12);
                circle(p, cx + 24, b.y + 84, 12);
                circle(p, cx, b.y + 66, 28);
                ellipse(p, cx, b.y + 26, 32, 24);
            },
            palette::wood);
        for (double s : {-1.0, 1.0}) {
            flat(
                cr, [&](cairo_t* p) { circle(p, cx + s * 10, b.y + 70, 4); }, palette::outline);
        }
        flat(
            cr, [&](cairo_t* p) { ellipse(p, cx, b.y + 58, 8, 6); }, palette::outline);
    }
}
} // namespace

} // namespace assetgen::dress
