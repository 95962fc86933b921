/*
 * Draws the spa's tools as cartoon pictures on a cairo context, in fixed layout units with y
 * pointing up, so the caller has to set the scale and flip beforehand. Each picture is built from
 * back to front: later shapes cover the ends and seams of earlier ones, which makes the order of
 * calls part of the drawing. A flag or number picks the pose, by adding bubbles, drops or sparkles
 * or by shifting a few coordinates. Small helpers for bubbles, puffs, hoses and leaves are shared
 * by several tools. Nothing is kept from one call to the next, so the same arguments give the same
 * picture.
 */
#include "tool_art.hpp"

#include <cmath>
#include <numbers>

namespace assetgen::tools {

namespace {
constexpr double pi = std::numbers::pi;

// Heaps `count` foam bubbles round (x, y), flatter than wide. The heap reaches beyond `r`: centres
// lie up to 0.9 r to the side and radii go up to 0.7 r.
void bubblesAt(cairo_t* cr, double x, double y, double r, int count) {
    for (int k = 0; k < count; ++k) {
        // Steps of 2.4 radians, about 137 degrees, spread any small number of bubbles round the
        // centre without two landing on the same spot. The radii cycle through 0.5, 0.6 and 0.7 of
        // `r`.
        const double a = k * 2.4;
        cartoon(cr,
                [&](cairo_t* c) {
                    circle(c, x + std::cos(a) * r * 0.9, y + std::sin(a) * r * 0.7,
                           r * (0.5 + 0.1 * (k % 3)));
                },
                palette::foam, {.outlineWidth = 2, .outline = palette::foamShade.tint(-0.3)});
    }
}

void puff(cairo_t* cr, double x, double y, double len, double angle) {
    for (int k = -1; k <= 1; ++k) {
        stroke(
            cr,
            [&](cairo_t* c) {
                const double a = angle + k * 0.35;
                cairo_move_to(c, x + std::cos(a) * 6, y + std::sin(a) * 6);
                cairo_line_to(c, x + std::cos(a) * len, y + std::sin(a) * len);
            },
            palette::white, 4);
    }
}
// A bent hose or handle along `path`: `colour` inside a dark outline of `ring` each side.
void hose(cairo_t* cr, const PathFn& path, const Color& colour, double width, double ring = 3) {
    // The wide dark stroke goes down first and the colour covers its middle: a width of 15 with a
    // ring of 3 is stroked 21 wide, then 15. cartoon() would not do, as it fills the path and
    // these are open lines.
    stroke(cr, path, palette::outline, width + 2 * ring);
    stroke(cr, path, colour, width);
}
} // namespace

// `half` is half the eye's width. It sits outside the unnamed namespaces, so code beyond this one
// can draw the same eye.
void eyeEmblem(cairo_t* cr, double cx, double cy, double half) {
    // This is the height of the control points, and the lids reach three quarters of it. With
    // `half` 24 they peak about 14.8 from the centre, which leaves room for the iris of radius
    // 9.8.
    const double h = half * 0.82;
    cartoon(cr,
            [&](cairo_t* c) {
                cairo_move_to(c, cx - half, cy);
                cairo_curve_to(c, cx - half * 0.6, cy + h, cx + half * 0.6, cy + h, cx + half, cy);
                cairo_curve_to(c, cx + half * 0.6, cy - h, cx - half * 0.6, cy - h, cx - half, cy);
                cairo_close_path(c);
            },
            palette::eyeWhite, {.outlineWidth = 2, .highlight = false});
    flat(
        cr, [&](cairo_t* c) { circle(c, cx, cy, half * 0.41); }, palette::buttonBlue);
    flat(
        cr, [&](cairo_t* c) { circle(c, cx, cy, half * 0.2); }, palette::pupil);
}

namespace {

// A leaf: a pointed oval with its middle vein, at (x, y) turned by `angle`.
void leaf(cairo_t* cr, double x, double y, double size, double angle) {
    // The leaf is drawn round its own origin, so the turn happens about its middle. Without the
    // restore, the move and turn would carry over to whatever is drawn next.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cartoon(cr,
            [size](cairo_t* c) {
                // `size` is half the length. The control points at 0.75 of it give a half width of
                // about 0.56: a leaf of size 9 is 18 long and about 10 wide.
                cairo_move_to(c, -size, 0);
                cairo_curve_to(c, -size * 0.4, size * 0.75, size * 0.4, size * 0.75, size, 0);
                cairo_curve_to(c, size * 0.4, -size * 0.75, -size * 0.4, -size * 0.75, -size, 0);
                cairo_close_path(c);
            },
            palette::leaf, {.outlineWidth = 2, .highlight = false});
    stroke(
        cr,
        [size](cairo_t* c) {
            cairo_move_to(c, -size * 0.8, 0);
            cairo_line_to(c, size * 0.7, 0);
        },
        palette::leaf.tint(-0.4), 1.5);
    cairo_restore(cr);
}

} // namespace

void leafBlower(cairo_t* cr, bool blowing) {
    // A garden leaf blower as a child sees one in the park: a round motor with its fan showing
    // and a handle on top, a long tube down to the left, and leaves whirling out of its mouth
    // on a rush of air.
    hose(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 24, 22);
            cairo_line_to(c, 76, 66);
        },
        palette::tin, 15);
    // The mouthpiece is drawn after the tube, so it hides the tube's lower end.
    cartoon(
        cr,
        [](cairo_t* c) {
            polygon(c, {{4, 34}, {2, 6}, {26, 2}, {34, 20}});
        },
        palette::buttonOrange.tint(-0.1));
    hose(
        cr,
        [](cairo_t* c) {
            // Both ends of the handle lie on the rim of the motor, about 31 from its centre at
            // (96, 70), and the motor drawn next covers them.
            cairo_move_to(c, 74, 92);
            cairo_curve_to(c, 74, 119, 118, 119, 118, 92);
        },
        palette::outline.tint(0.35), 7);
    cartoon(
        cr, [](cairo_t* c) { circle(c, 96, 70, 31); }, palette::buttonOrange);
    // The fan behind its grille: a white disc with curved blades round a hub.
    cartoon(cr, [](cairo_t* c) { circle(c, 96, 70, 20); }, palette::white,
            {.outlineWidth = 2.5, .highlight = false});
    // Five blades repeat every 2 pi / 5, about 1.26 radians, so a turn by that much would look
    // unchanged. Half a radian shows the fan in a clearly different position.
    const double turn = blowing ? 0.5 : 0;
    for (int k = 0; k < 5; ++k) {
        const double a = turn + k * 2 * pi / 5;
        stroke(
            cr,
            [a](cairo_t* c) {
                // Each blade starts at radius 4, just under the hub of 4.5 that is drawn over it
                // later, and ends at 17, inside the white disc of 20. The growing angle, up to 1
                // radian, bends it.
                cairo_move_to(c, 96 + 4 * std::cos(a), 70 + 4 * std::sin(a));
                cairo_curve_to(c, 96 + 12 * std::cos(a + 0.2), 70 + 12 * std::sin(a + 0.2),
                               96 + 16 * std::cos(a + 0.7), 70 + 16 * std::sin(a + 0.7),
                               96 + 17 * std::cos(a + 1.0), 70 + 17 * std::sin(a + 1.0));
            },
            palette::buttonOrange.tint(-0.25), 3.5);
    }
    flat(
        cr, [](cairo_t* c) { circle(c, 96, 70, 4.5); }, palette::outline);
    // Leaves on the rush of air out of the mouth; further out while it blows.
    const double out = blowing ? 6 : 0;
    // While blowing, the first leaf goes from (10, 50) to (4, 44); the second moves only half as
    // far sideways, from (40, 8) to (37, 2).
    leaf(cr, 10 - out, 50 - out, 9, 0.9);
    leaf(cr, 40 - out / 2, 8 - out, 8, -0.5);
    // The angle points down and to the left, in line with the tube.
    puff(cr, 12, 10, blowing ? 20 : 12, -pi * 0.75);
}

void foamBottle(cairo_t* cr, bool foaming) {
    cartoon(
        cr, [](cairo_t* c) { roundedRect(c, 18, 6, 64, 96, 22); }, palette::buttonPink);
    // Neck and nozzle each start 2 below the top of the part beneath, so no gap shows between
    // them.
    cartoon(cr, [](cairo_t* c) { roundedRect(c, 36, 100, 28, 18, 6); }, palette::white,
            {.outlineWidth = 3});
    cartoon(cr, [](cairo_t* c) { roundedRect(c, 44, 116, 44, 12, 5); }, palette::white,
            {.outlineWidth = 3});
    // Its label is a cluster of bubbles: what comes out of it.
    const double bubbles[][3] = {{40, 40, 13}, {62, 50, 10}, {46, 66, 9}, {64, 28, 7}};
    // Each entry is x, y and radius. The small spot sits up and to the left of the centre, by 0.35
    // of the radius: for the first bubble at about (35.5, 44.5).
    for (const auto& b : bubbles) {
        cartoon(cr, [&](cairo_t* c) { circle(c, b[0], b[1], b[2]); }, palette::white,
                {.outlineWidth = 2});
        flat(
            cr, [&](cairo_t* c) { circle(c, b[0] - b[2] * 0.35, b[1] + b[2] * 0.35, b[2] * 0.25); },
            palette::foamShade);
    }
    if (foaming) {
        // The foam gathers at the nozzle's right-hand end, which is at x 88.
        bubblesAt(cr, 84, 124, 14, 5);
    }
}

void shower(cairo_t* cr, bool running) {
    // The head faces down at (54, 146): water comes out of it. The handle reaches up under the
    // head so the two read as one shower.
    cartoon(
        cr, [](cairo_t* c) { roundedRect(c, 44, 8, 22, 140, 10); }, palette::chrome);
    // The head goes over the top of the handle. Its flat face is at y 142, and the dome peaks near
    // 171, as the curve covers three quarters of the way from 150 to 178.
    cartoon(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 14, 150);
            cairo_curve_to(c, 14, 178, 94, 178, 94, 150);
            cairo_line_to(c, 94, 142);
            cairo_line_to(c, 14, 142);
            cairo_close_path(c);
        },
        palette::buttonBlue);
    for (int k = 0; k < 5; ++k) {
        // The five holes run from x 24 to 84 and so are centred on 54, the middle of the head.
        flat(
            cr, [&](cairo_t* c) { circle(c, 24 + k * 15, 146, 3); }, palette::outline);
    }
    cartoon(cr, [](cairo_t* c) { roundedRect(c, 36, 40, 38, 16, 6); }, palette::buttonBlue,
            {.outlineWidth = 3});
    if (running) {
        for (int k = 0; k < 4; ++k) {
            flat(
                cr, [&](cairo_t* c) { waterDrop(c, 20 + k * 24, 124, 14, true); }, palette::water);
        }
    }
}

void sponge(cairo_t* cr, bool soapy) {
    cartoon(
        cr, [](cairo_t* c) { roundedRect(c, 6, 10, 98, 62, 22); }, palette::buttonYellow);
    // The pores step sideways by 12 and cycle through three heights, 26, 40 and 54, which gives
    // slanting rows with no random numbers.
    for (int k = 0; k < 7; ++k) {
        flat(
            cr, [&](cairo_t* c) { circle(c, 20 + k * 12, 26 + (k % 3) * 14, 4); },
            palette::buttonOrange);
    }
    if (soapy) {
        bubblesAt(cr, 30, 72, 12, 4);
        bubblesAt(cr, 82, 70, 12, 4);
    }
}

void dropBottle(cairo_t* cr, bool squeezed) {
    // Nozzle down, ending at (30, 0); a clear body as wide as the picture that shows the
    // liquid level, a big red cap, and a big eye with a drop on its label: shown small in its
    // box, it still reads as drops for eyes.
    const double squeeze = squeezed ? 6 : 0;
    // Squeezing takes 6 off each side, so the body goes from 56 wide to 44 and stays centred on x
    // 30. The cap narrows by only 3 a side.
    cartoon(cr, [&](cairo_t* c) { roundedRect(c, 2 + squeeze, 14, 56 - 2 * squeeze, 118, 18); },
            palette::glass.withAlpha(0.9), {.outlineWidth = 5});
    cartoon(cr, [&](cairo_t* c) { ellipse(c, 30, 143, 26 - squeeze / 2, 15); }, palette::buttonRed,
            {.outlineWidth = 5});
    cartoon(cr,
            [](cairo_t* c) {
                cairo_move_to(c, 22, 16);
                cairo_line_to(c, 28, 1);
                cairo_line_to(c, 32, 1);
                cairo_line_to(c, 38, 16);
                cairo_close_path(c);
            },
            palette::white, {.outlineWidth = 2});
    // The eye is drawn on the finished body and the drop comes after it, just below, so neither is
    // tinted by the glass.
    eyeEmblem(cr, 30, 80, 24);
    cartoon(cr, [](cairo_t* c) { waterDrop(c, 30, 52, 13, true); }, palette::water,
            {.outlineWidth = 2});
}

// The liquid on its own, a full column of 24 by 100 with its lower-left corner at the origin. It
// lets through some of what lies behind it.
void dropLevel(cairo_t* cr) {
    flat(
        cr, [](cairo_t* c) { roundedRect(c, 0, 0, 24, 100, 8); },
        palette::waterDeep.withAlpha(0.7));
}

void dropNozzle(cairo_t* cr) {
    cartoon(cr, [](cairo_t* c) { roundedRect(c, 2, 2, 20, 12, 4); }, palette::white,
            {.outlineWidth = 2, .highlight = false});
}

void drop(cairo_t* cr) {
    cartoon(cr,
            [](cairo_t* c) {
                cairo_move_to(c, 8, 23);
                // The tip at (8, 23) is sharp because the two sides meet there at different
                // slopes. At (15, 7) and (1, 7) both curves run straight up and down, so the round
                // end joins without a corner.
                cairo_curve_to(c, 10, 14, 15, 10, 15, 7);
                cairo_curve_to(c, 15, 1, 1, 1, 1, 7);
                cairo_curve_to(c, 1, 10, 6, 14, 8, 23);
                cairo_close_path(c);
            },
            palette::water, {.outlineWidth = 1.5});
}

// The handle is drawn first, so the head covers its upper end and the bristles stand in front of
// both.
void toothbrush(cairo_t* cr, bool withPaste) {
    // Bristles at the upper left, working at (5, 85).
    cartoon(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 20, 64);
            cairo_line_to(c, 170, 14);
            cairo_line_to(c, 176, 30);
            cairo_line_to(c, 28, 80);
            cairo_close_path(c);
        },
        palette::buttonTeal);
    cartoon(
        cr, [](cairo_t* c) { roundedRect(c, 2, 62, 50, 20, 6); }, palette::buttonTeal);
    for (int k = 0; k < 5; ++k) {
        // The bristles are 7 wide with gaps of 2 and run from x 4 to 47, within the head. They
        // start at y 80, 2 inside it, so they look rooted.
        cartoon(cr, [&](cairo_t* c) { roundedRect(c, 4 + k * 9, 80, 7, 14, 3); }, palette::white,
                {.outlineWidth = 1.5, .highlight = false});
    }
    if (withPaste) {
        // The paste lies across the bristle tips, which end at y 94.
        cartoon(cr,
                [](cairo_t* c) {
                    ellipse(c, 14, 96, 10, 4);
                    ellipse(c, 28, 97, 12, 3);
                },
                palette::buttonBlue.tint(0.6), {.outlineWidth = 1.5});
    }
}

void polisher(cairo_t* cr, bool spinning) {
    // A car polisher: a fluffy round buffing pad (working at (40, 55)) under the motor, and the
    // long grip reaching up to the right.
    cartoon(
        cr,
        [](cairo_t* c) {
            // The grip's lower end runs in behind the motor housing, which is drawn later and
            // hides most of it.
            polygon(c, {{50, 76}, {100, 128}, {114, 114}, {66, 64}});
        },
        palette::buttonPurple);
    cartoon(cr, [](cairo_t* c) { roundedRect(c, 94, 112, 24, 24, 8); }, palette::outline.tint(0.35),
            {.outlineWidth = 3});
    // The wool pad: a thick disc with a scalloped, fleecy edge.
    cartoon(
        cr, [](cairo_t* c) { blobShape(c, 40, 50, 38, 14, 0.06, 0); }, palette::white);
    for (int k = 0; k < 8; ++k) {
        // The tufts sit 45 degrees apart at radius 25, turned by 0.2 radians to keep them off the
        // axes. The backing plate then covers those near the top.
        const double a = k * pi / 4 + 0.2;
        flat(
            cr, [&](cairo_t* c) { circle(c, 40 + std::cos(a) * 25, 50 + std::sin(a) * 25, 4); },
            palette::foamShade);
    }
    // The motor sits on the pad's backing plate.
    cartoon(cr, [](cairo_t* c) { ellipse(c, 40, 62, 28, 10); }, palette::outline.tint(0.35),
            {.outlineWidth = 3});
    cartoon(
        cr, [](cairo_t* c) { roundedRect(c, 22, 64, 40, 30, 14); }, palette::buttonPurple);
    flat(
        cr, [](cairo_t* c) { roundedRect(c, 30, 78, 24, 5, 2.5); },
        palette::buttonPurple.tint(-0.4));
    if (spinning) {
        // The two arcs, each 1 radian long, lie on nearly opposite sides of the pad at radius 46,
        // clear of its 38, and read as spin marks.
        stroke(
            cr, [](cairo_t* c) { cairo_arc(c, 40, 50, 46, 0.3, 1.3); }, palette::outline, 3);
        stroke(
            cr, [](cairo_t* c) { cairo_arc(c, 40, 50, 46, 3.4, 4.4); }, palette::outline, 3);
    }
}

// State 0 is the pump at rest, 1 adds the needle on the gauge, and 2 keeps the needle and pushes
// the handle down.
void pump(cairo_t* cr, int state) {
    // Rod and grip both move by this amount, so they stay joined. Pushed down, the grip goes from
    // y 150 to 130 and still clears the top of the body at 124.
    const double handle = state == 2 ? 20 : 0;
    hose(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 15, 25);
            cairo_curve_to(c, 20, 70, 56, 10, 76, 30);
        },
        palette::tyre.tint(0.3), 4, 2);
    cartoon(cr, [](cairo_t* c) { roundedRect(c, 6, 14, 18, 16, 4); }, palette::chrome,
            {.outlineWidth = 2});
    cartoon(
        cr, [](cairo_t* c) { roundedRect(c, 62, 14, 44, 110, 16); }, palette::buttonRed);
    cartoon(cr, [&](cairo_t* c) { roundedRect(c, 80, 120 - handle, 8, 34, 3); }, palette::chrome,
            {.outlineWidth = 2});
    cartoon(
        cr, [&](cairo_t* c) { roundedRect(c, 58, 150 - handle, 52, 14, 7); },
        palette::outline.tint(0.3));
    cartoon(cr, [](cairo_t* c) { circle(c, 84, 70, 14); }, palette::white, {.outlineWidth = 2});
    if (state >= 1) {
        stroke(
            cr,
            [](cairo_t* c) {
                // The needle is about 11 long, inside the dial of radius 14 round the same point.
                cairo_move_to(c, 84, 70);
                cairo_line_to(c, 92, 78);
            },
            palette::buttonRed, 3);
    }
}

void tweezers(cairo_t* cr, int state) {
    // Tips meet at (31, 34) at rest, open wide when picked up, and hold a tin a little apart.
    const double spread = state == 1 ? 14 : (state == 2 ? 4 : 0);
    // `s` mirrors the whole offset, thickness included, so both arms grow outwards from the middle
    // line. That line runs from x 31 at the tips to 45 at the top, which makes the tool lean.
    for (double s : {-1.0, 1.0}) {
        cartoon(cr,
                [&](cairo_t* c) {
                    // In state 2 the inner edges of the tips are at 31 - 6 = 25 and 31 + 6 = 37, a
                    // gap of 12; in state 1 the gap is 32.
                    cairo_move_to(c, 31 + s * (spread + 2), 30);
                    cairo_line_to(c, 45 + s * (spread + 10), 150);
                    cairo_line_to(c, 45 + s * (spread + 10) + s * 12, 150);
                    cairo_line_to(c, 31 + s * (spread + 2) + s * 6, 32);
                    cairo_close_path(c);
                },
                palette::chrome, {.outlineWidth = 3});
    }
    cartoon(cr, [&](cairo_t* c) { roundedRect(c, 24, 146, 44, 20, 8); }, palette::buttonOrange,
            {.outlineWidth = 3});
}

void wheelBrush(cairo_t* cr, bool scrubbing) {
    cartoon(
        cr, [](cairo_t* c) { roundedRect(c, 8, 40, 102, 40, 14); }, palette::buttonBlue);
    for (int k = 0; k < 9; ++k) {
        // Nine bristles in steps of 10.6 run from x 13 to just under 106, within the body's 8 to
        // 110. They are drawn over the body and overlap it by 4.
        cartoon(cr, [&](cairo_t* c) { roundedRect(c, 13 + k * 10.6, 14, 8, 30, 3); },
                palette::buttonYellow, {.outlineWidth = 1.5, .highlight = false});
    }
    cartoon(
        cr, [](cairo_t* c) { roundedRect(c, 44, 78, 30, 26, 10); }, palette::buttonBlue.tint(-0.2));
    if (scrubbing) {
        // Foam sits at the lower tips of the bristles, one heap near each end.
        bubblesAt(cr, 20, 14, 10, 3);
        bubblesAt(cr, 100, 14, 10, 3);
    }
}

void waxSpray(cairo_t* cr, bool spraying) {
    // The nozzle at the top left sprays to the left, ahead of the picture.
    cartoon(
        cr, [](cairo_t* c) { roundedRect(c, 30, 6, 74, 104, 20); }, palette::gold);
    cartoon(cr, [](cairo_t* c) { roundedRect(c, 44, 106, 46, 20, 6); }, palette::white,
            {.outlineWidth = 3});
    cartoon(cr, [](cairo_t* c) { roundedRect(c, 2, 92, 50, 16, 6); }, palette::white,
            {.outlineWidth = 3});
    // A five-pointed star looks different upside down, and y points up here, hence the half turn.
    // The four-pointed sparkles below look the same either way and take none.
    cartoon(cr, [](cairo_t* c) { star(c, 67, 56, 26, 11, 5, 180); }, palette::white,
            {.outlineWidth = 2});
    if (spraying) {
        flat(
            cr, [](cairo_t* c) { star(c, 14, 128, 10, 3, 4); }, palette::sparkle);
        flat(
            cr, [](cairo_t* c) { star(c, 28, 140, 7, 2, 4); }, palette::sparkle);
    }
}

void perfume(cairo_t* cr, bool spraying) {
    cartoon(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 50, 112);
            // Both sides mirror about x 50. The control points lie at 4 and 6 but the curve only
            // comes out to about 16, so the bottle is some 68 wide.
            cairo_curve_to(c, 6, 110, 4, 8, 50, 6);
            cairo_curve_to(c, 96, 8, 94, 110, 50, 112);
            cairo_close_path(c);
        },
        palette::buttonPurple.tint(0.3));
    cartoon(
        cr, [](cairo_t* c) { roundedRect(c, 38, 108, 24, 22, 6); }, palette::gold);
    cartoon(
        cr, [](cairo_t* c) { roundedRect(c, 48, 128, 26, 14, 6); }, palette::gold);
    cartoon(cr, [](cairo_t* c) { circle(c, 68, 135, 5); }, palette::outline.tint(0.3),
            {.outlineWidth = 1});
    cartoon(cr, [](cairo_t* c) { heart(c, 50, 56, 34, true); }, palette::buttonPink,
            {.outlineWidth = 2});
    if (spraying) {
        flat(
            cr, [](cairo_t* c) { circle(c, 86, 142, 4); }, palette::white);
        flat(
            cr, [](cairo_t* c) { circle(c, 94, 134, 3); }, palette::white);
    }
}

// `water` is the filled share, from 0 for empty to 1 for full; at 0 or less the water step is
// skipped.
void cup(cairo_t* cr, double water) {
    // Rim at the top (y 140), the straw's tip at (50, 170).
    const auto body = [](cairo_t* c) {
        cairo_move_to(c, 2, 140);
        cairo_line_to(c, 108, 140);
        cairo_line_to(c, 94, 8);
        cairo_line_to(c, 16, 8);
        cairo_close_path(c);
    };
    cartoon(cr, body, palette::glass.withAlpha(0.8));
    if (water > 0) {
        cairo_save(cr);
        // Any path left on the context would otherwise become part of the clip.
        cairo_new_path(cr);
        body(cr);
        cairo_clip(cr);
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 8, 110, 124 * water); }, palette::water);
        cairo_restore(cr);
        // The water has covered the inner half of the glass's outline, so the line is drawn again
        // at the same width of 4, once the clip is gone.
        stroke(cr, body, palette::outline, 4);
    }
    // The straw is a dark line of 10 under a pink one of 5, leaving 2.5 of edge on each side. The
    // two paths have to stay the same.
    stroke(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 62, 40);
            cairo_line_to(c, 50, 168);
        },
        palette::outline, 10);
    stroke(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 62, 40);
            cairo_line_to(c, 50, 168);
        },
        palette::buttonPink, 5);
    // The rim comes last, so it passes in front of the straw.
    stroke(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 0, 140);
            cairo_line_to(c, 110, 140);
        },
        palette::outline, 5);
}

void tray(cairo_t* cr) {
    // A long trolley top: only its left part slides onto the screen, with the basin on it.
    cartoon(
        cr, [](cairo_t* c) { roundedRect(c, 4, 20, 812, 44, 18); }, palette::wood);
    cartoon(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 30, 160);
            cairo_line_to(c, 330, 160);
            cairo_line_to(c, 310, 70);
            cairo_line_to(c, 50, 70);
            cairo_close_path(c);
        },
        palette::buttonTeal);
    flat(
        cr, [](cairo_t* c) { roundedRect(c, 44, 86, 276, 60, 20); },
        palette::buttonTeal.tint(-0.3));
    flat(
        cr, [](cairo_t* c) { cairo_rectangle(c, 60, 92, 240, 3); }, palette::buttonTeal.tint(0.4));
    // A thicker line along the basin's top edge covers the thinner outline there and gives it a
    // rim.
    stroke(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 30, 160);
            cairo_line_to(c, 330, 160);
        },
        palette::outline, 6);
    for (double x : {60.0, 780.0}) {
        cartoon(cr, [&](cairo_t* c) { circle(c, x, 14, 12); }, palette::tyre, {.outlineWidth = 3});
    }
}

void broom(cairo_t* cr, int frame) {
    // Frame 1 stands straight, frame 0 leans 8 to the left and frame 2 leans 8 to the right.
    const double sway = (frame - 1) * 8;
    cartoon(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, 70 + sway, 80);
            // The top of the handle has no sway in it, so the broom swings about the point where
            // it would be held.
            cairo_line_to(c, 100, 196);
            cairo_line_to(c, 114, 192);
            cairo_line_to(c, 88 + sway, 78);
            cairo_close_path(c);
        },
        palette::wood);
    cartoon(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, 40 + sway, 84);
            cairo_line_to(c, 118 + sway, 84);
            // The bristle tips move half as far again as the head, 12 against 8 in frame 2, so
            // they seem to sweep.
            cairo_line_to(c, 150 + sway * 1.5, 8);
            cairo_line_to(c, 8 + sway * 1.5, 8);
            cairo_close_path(c);
        },
        palette::buttonYellow);
    for (int k = 1; k < 6; ++k) {
        stroke(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, 40 + sway + k * 13, 80);
                cairo_line_to(c, 8 + sway * 1.5 + k * 24, 12);
            },
            palette::buttonOrange, 3);
    }
    cartoon(
        cr, [&](cairo_t* c) { roundedRect(c, 38 + sway, 78, 82, 16, 6); }, palette::buttonRed);
}

// Draws the box to fill w by h, with `number` stars on its front. What differs between open and
// closed lies partly behind the body and partly in front, hence two tests of `open`.
void toolbox(cairo_t* cr, double w, double h, const Color& colour, bool open, int number) {
    if (open) {
        cartoon(
            cr,
            [&](cairo_t* c) {
                // The raised lid starts at 0.62 of the height, while the body drawn afterwards
                // reaches 6 higher and hides the join. It hides the lower part of the bubbles too,
                // so they seem to rise from inside.
                cairo_move_to(c, 10, h * 0.62);
                cairo_line_to(c, w * 0.3, h - 6);
                cairo_line_to(c, w - 10, h - 6);
                cairo_line_to(c, w - 14, h * 0.62);
                cairo_close_path(c);
            },
            colour.tint(-0.2));
        bubblesAt(cr, w * 0.5, h * 0.66, 14, 5);
    } else {
        cartoon(
            cr, [&](cairo_t* c) { roundedRect(c, w * 0.34, h * 0.64, w * 0.32, h * 0.22, 10); },
            palette::outline.tint(0.3));
    }
    cartoon(
        cr, [&](cairo_t* c) { roundedRect(c, 6, 6, w - 12, h * 0.62, 18); }, colour);
    if (!open) {
        // The closed lid overlaps the front of the body, so it has to come after it.
        cartoon(
            cr, [&](cairo_t* c) { roundedRect(c, 4, h * 0.5, w - 8, h * 0.18, 10); },
            colour.tint(-0.15));
    }
    for (int k = 0; k < number; ++k) {
        cartoon(cr,
                [&](cairo_t* c) {
                    // The row is centred on the box: two stars sit 17 to each side, three at -34,
                    // 0 and 34. The 2.0 matters, as whole-number division would push an even row
                    // off centre.
                    star(c, w / 2 + (k - (number - 1) / 2.0) * 34, h * 0.28, 15, 7, 5, 180);
                },
                palette::white, {.outlineWidth = 2.5});
    }
}

// The centres follow both sides of the picture but the radii follow only the height, so a wider
// picture spreads the stars without stretching them.
void sparkleFlash(cairo_t* cr, double w, double h) {
    cartoon(cr, [&](cairo_t* c) { star(c, w / 2, h / 2, h * 0.48, h * 0.14, 4); }, palette::sparkle,
            {.outlineWidth = 3, .outline = palette::gold});
    // The small stars lie opposite each other through the middle, at (0.18, 0.7) and (0.82, 0.3)
    // of the size. They have no outline, which keeps the large one in front.
    flat(
        cr, [&](cairo_t* c) { star(c, w * 0.18, h * 0.7, h * 0.18, h * 0.05, 4); },
        palette::sparkle);
    flat(
        cr, [&](cairo_t* c) { star(c, w * 0.82, h * 0.3, h * 0.2, h * 0.05, 4); },
        palette::sparkle);
}

} // namespace assetgen::tools
