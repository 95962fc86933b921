// Eyes, mouths and teeth: the faces that make each car alive.
#include "car_parts.hpp"

#include <cmath>

namespace assetgen::car {

namespace {

// Adds both ellipses to the current path without painting, so callers can fill, clip or outline
// them. A positive grow widens both radii by that many units.
void eyes(cairo_t* cr, const CarLayout& car, double grow) {
    for (const Eye& e : {car.left, car.right}) {
        ellipse(cr, e.centre.x, e.centre.y, e.rx + grow, e.ry + grow);
    }
}

// A lid of body colour covering the eye from its top (upper) or bottom, with a curved edge.
void lid(cairo_t* cr, const CarLayout& car, const Eye& e, bool upper, double cover, double tilt) {
    // The clip trims the lid to the eye's shape, 3 units larger than the eye. The body rings its
    // openings with a 5-unit line at rx - 2, which ends at rx + 0.5, so the lid hides the ring
    // too.
    cairo_save(cr);
    cairo_new_path(cr);
    ellipse(cr, e.centre.x, e.centre.y, e.rx + 3, e.ry + 3);
    cairo_clip(cr);
    // cover is a fraction of the eye's full height, 2 * ry. With ry = 50 and cover = 0.42, an
    // upper lid's edge lies 42 units below the top of the eye; a lower lid measures up from the
    // bottom.
    const double edge =
        upper ? e.centre.y + e.ry - 2 * e.ry * cover : e.centre.y - e.ry + 2 * e.ry * cover;
    // The far side and both ends lie 10 units beyond the eye, outside the clip, so only the curved
    // edge shows an outline.
    const double far = upper ? e.centre.y + e.ry + 10 : e.centre.y - e.ry - 10;
    // Coordinates are y-up: an upper lid sags and a lower one bulges upwards. The curve's middle
    // moves by three quarters of this value, 7.5 down or 9 up.
    const double bow = upper ? -10 : 12;
    cartoon(cr,
            [&](cairo_t* c) {
                cairo_move_to(c, e.centre.x - e.rx - 10, edge - tilt);
                cairo_curve_to(c, e.centre.x - e.rx / 2, edge + bow, e.centre.x + e.rx / 2,
                               edge + bow, e.centre.x + e.rx + 10, edge + tilt);
                cairo_line_to(c, e.centre.x + e.rx + 10, far);
                cairo_line_to(c, e.centre.x - e.rx - 10, far);
                cairo_close_path(c);
            },
            car.paint, {.outlineWidth = 3, .highlight = false});
    cairo_restore(cr);
}

// lift raises both brows by the same amount. slant turns them in mirror image: for the first eye a
// positive value lowers the end at smaller x and raises the other, and for the second eye it does
// the reverse.
void brows(cairo_t* cr, const CarLayout& car, double lift, double slant) {
    int i = 0;
    for (const Eye& e : {car.left, car.right}) {
        const double s = i++ == 0 ? 1 : -1; // inner ends of the brows tilt together
        const double y = e.centre.y + e.ry + 14 + lift;
        stroke(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, e.centre.x - e.rx * 0.7, y - s * slant);
                cairo_curve_to(c, e.centre.x - e.rx * 0.3, y + 6, e.centre.x + e.rx * 0.3, y + 6,
                               e.centre.x + e.rx * 0.7, y + s * slant);
            },
            palette::outline, 7);
    }
}

} // namespace

// The one place that fixes the mouth's position and size; the open mouth, the face mouths, the
// teeth and the toothpaste bubbles all measure from it. Eye serves here merely as a centre with
// two radii, and changing them shifts everything that is drawn relative to the mouth.
Eye mouthOpening(const CarLayout& car) {
    return {{car.teeth.x + car.teeth.w / 2, car.mouth.y + car.mouth.h * 0.4}, 50, 30};
}

// Adds a closed path to the current one and paints nothing, so it can be both filled and used as a
// clip. With radii 50 and 30, the corners sit 21 above the centre, the upper edge peaks near 27
// above and the lower edge reaches 24 below.
void openMouth(cairo_t* cr, const CarLayout& car) {
    const Eye o = mouthOpening(car);
    const double cx = o.centre.x, cy = o.centre.y;
    cairo_move_to(cr, cx - o.rx, cy + o.ry * 0.7);
    cairo_curve_to(cr, cx - o.rx, cy - o.ry * 1.3, cx + o.rx, cy - o.ry * 1.3, cx + o.rx,
                   cy + o.ry * 0.7);
    cairo_curve_to(cr, cx + o.rx * 0.4, cy + o.ry * 0.95, cx - o.rx * 0.4, cy + o.ry * 0.95,
                   cx - o.rx, cy + o.ry * 0.7);
    cairo_close_path(cr);
}

void whites(cairo_t* cr, const CarLayout& car) {
    cartoon(cr, [&](cairo_t* c) { eyes(c, car, 0); }, palette::eyeWhite, {.shade = false});
}

void pupils(cairo_t* cr, const CarLayout& car) {
    for (const Eye& e : {car.left, car.right}) {
        // The smaller radius sets the size, so the pupil fits inside a narrow or a flat eye. The
        // glints scale with r and stay within it: the larger one reaches about 0.83 r from the
        // centre.
        const double r = std::min(e.rx, e.ry) * 0.46;
        cartoon(cr, [&](cairo_t* c) { circle(c, e.centre.x, e.centre.y, r); }, palette::pupil,
                {.outlineWidth = 0});
        flat(
            cr,
            [&](cairo_t* c) { circle(c, e.centre.x - r * 0.35, e.centre.y + r * 0.4, r * 0.3); },
            palette::white);
        flat(
            cr,
            [&](cairo_t* c) { circle(c, e.centre.x + r * 0.35, e.centre.y - r * 0.3, r * 0.12); },
            palette::white);
    }
}

void redEyes(cairo_t* cr, const CarLayout& car) {
    cairo_save(cr);
    // Any path left over would be added to the clip region, so it is dropped first. The clip then
    // cuts off the half of each vein's stroke that would spill past the rim.
    cairo_new_path(cr);
    eyes(cr, car, 0);
    cairo_clip(cr);
    flat(
        cr, [&](cairo_t* c) { eyes(c, car, 0); }, palette::redEye.withAlpha(0.45));
    for (const Eye& e : {car.left, car.right}) {
        for (int k = 0; k < 6; ++k) {
            // 1.047 radians is about 60 degrees, so six veins go evenly round the eye. The 0.3
            // offset keeps them off the horizontal axis.
            const double a = k * 1.047 + 0.3;
            stroke(
                cr,
                [&](cairo_t* c) {
                    const double x0 = e.centre.x + std::cos(a) * e.rx;
                    const double y0 = e.centre.y + std::sin(a) * e.ry;
                    cairo_move_to(c, x0, y0);
                    // The vein runs 26 units inwards from the rim, and the uneven +6 and -5 in the
                    // control points make it wavy.
                    cairo_curve_to(c, x0 - std::cos(a) * 10 + 6, y0 - std::sin(a) * 10,
                                   x0 - std::cos(a) * 18 - 5, y0 - std::sin(a) * 16,
                                   x0 - std::cos(a) * 26, y0 - std::sin(a) * 26);
                },
                palette::redEye, 3);
        }
    }
    cairo_restore(cr);
}

void closedEyes(cairo_t* cr, const CarLayout& car) {
    // Growing the lids by 3 covers the ring that the body draws around the eye openings, as well
    // as the eyes themselves.
    cartoon(cr, [&](cairo_t* c) { eyes(c, car, 3); }, car.paint, {.outlineWidth = 3});
    for (const Eye& e : {car.left, car.right}) {
        stroke(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, e.centre.x - e.rx * 0.8, e.centre.y);
                cairo_curve_to(c, e.centre.x - e.rx * 0.3, e.centre.y - e.ry * 0.45,
                               e.centre.x + e.rx * 0.3, e.centre.y - e.ry * 0.45,
                               e.centre.x + e.rx * 0.8, e.centre.y);
            },
            palette::outline, 6);
        for (int k = -1; k <= 1; ++k) {
            stroke(
                cr,
                [&](cairo_t* c) {
                    const double x = e.centre.x + k * e.rx * 0.45;
                    // The middle lash starts 4 units lower because the lid line sags most at its
                    // centre. The side lashes lean outwards by 6.
                    const double y = e.centre.y - e.ry * 0.3 - (k == 0 ? 4 : 0);
                    cairo_move_to(c, x, y);
                    cairo_line_to(c, x + k * 6, y - 12);
                },
                palette::outline, 4);
        }
    }
}

// Draws only what changes with the mood, lids and brows, and leaves whites and pupils to their own
// functions. Lids come before brows, so a low brow stays on top of them.
void faceEyes(cairo_t* cr, const CarLayout& car, Face face) {
    switch (face) {
    case Face::Smile:
        brows(cr, car, 0, 0);
        break;
    case Face::Laugh:
        for (const Eye& e : {car.left, car.right}) {
            lid(cr, car, e, false, 0.38, 0);
        }
        brows(cr, car, 6, -4);
        break;
    case Face::Dislike:
        for (const Eye& e : {car.left, car.right}) {
            lid(cr, car, e, true, 0.42, &e == &car.left ? -8 : 8);
        }
        brows(cr, car, -2, 9);
        break;
    }
}

void faceMouth(cairo_t* cr, const CarLayout& car, Face face) {
    const Eye o = mouthOpening(car);
    const double cx = o.centre.x;
    const double cy = o.centre.y;
    const auto cheeks = [&] {
        for (double s : {-1.0, 1.0}) {
            // The inner edge of a blush lies at 50 + 22 - 16 = 56 from the centre, 6 units clear
            // of the mouth's corners.
            flat(
                cr, [&](cairo_t* c) { ellipse(c, cx + s * (o.rx + 22), cy + 6, 16, 10); },
                palette::cheek);
        }
    };
    switch (face) {
    case Face::Smile:
        cheeks();
        stroke(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, cx - o.rx, cy + 10);
                cairo_curve_to(c, cx - o.rx * 0.4, cy - 22, cx + o.rx * 0.4, cy - 22, cx + o.rx,
                               cy + 10);
            },
            palette::outline, 8);
        break;
    case Face::Laugh: {
        const auto open = [&](cairo_t* c) { openMouth(c, car); };
        cheeks();
        cartoon(cr, open, palette::mouth, {.highlight = false});
        // Tongue and teeth are clipped to the opening because the tongue extends below the mouth's
        // lower edge. The tongue goes first so that the teeth overlap it.
        cairo_save(cr);
        cairo_new_path(cr);
        open(cr);
        cairo_clip(cr);
        flat(
            cr, [&](cairo_t* c) { ellipse(c, cx + 6, cy - o.ry * 0.75, o.rx * 0.55, o.ry * 0.45); },
            palette::tongue);
        teeth(cr, car, palette::tooth);
        cairo_restore(cr);
        break;
    }
    case Face::Dislike:
        stroke(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, cx - o.rx, cy - 4);
                for (int k = 1; k <= 4; ++k) {
                    // Each step moves a quarter of the mouth's width, 25 units, alternating
                    // between 10 above and 4 below the centre, which gives a wobbly line ending at
                    // the far corner.
                    cairo_line_to(c, cx - o.rx + k * o.rx / 2, cy + (k % 2 == 1 ? 10 : -4));
                }
            },
            palette::outline, 7);
        for (double s : {-1.0, 1.0}) {
            cartoon(cr, [&](cairo_t* c) { ellipse(c, cx + s * (o.rx + 18), cy + 2, 20, 16); },
                    car.paint.tint(0.15), {.outlineWidth = 3});
        }
        break;
    }
}

void teeth(cairo_t* cr, const CarLayout& car, const Color& enamel) {
    const Eye o = mouthOpening(car);
    // Teeth only ever show inside the laughing mouth.
    cairo_save(cr);
    cairo_new_path(cr);
    openMouth(cr, car);
    cairo_clip(cr);
    const double w = 19;
    const double top = o.centre.y + o.ry * 0.75;
    // Four upper teeth, 19 units apart, span 38 units either side of the centre. They are drawn
    // larger than the space they fill, and the clip shapes them to the lip.
    for (int k = 0; k < 4; ++k) {
        const double x = o.centre.x - 2 * w + k * w;
        cartoon(cr, [&](cairo_t* c) { roundedRect(c, x + 1, top - 24, w - 2, 26, 6); }, enamel,
                {.outlineWidth = 2, .highlight = false});
    }
    // The three lower teeth are shifted by half a tooth against the upper row, leaving a gap of 7
    // units between the rows.
    for (int k = 0; k < 3; ++k) {
        const double x = o.centre.x - 1.5 * w + k * w;
        cartoon(cr,
                [&](cairo_t* c) { roundedRect(c, x + 1, o.centre.y - o.ry * 0.95, w - 2, 20, 6); },
                enamel, {.outlineWidth = 2, .highlight = false});
    }
    // The enamel colour alone decides on stains: a green value more than 0.01 below that of the
    // clean tooth brings them on, so another darker enamel would be stained as well. The spots
    // alternate between 8 and 16 units below top, on the upper row.
    if (enamel.g < palette::tooth.g - 0.01) {
        // stains on unbrushed teeth
        for (int k = 0; k < 5; ++k) {
            flat(
                cr,
                [&](cairo_t* c) {
                    circle(c, o.centre.x - 30 + k * 15, top - 8 - (k % 2) * 8, 3.5);
                },
                palette::mudDark.withAlpha(0.5));
        }
    }
    cairo_restore(cr);
}

} // namespace assetgen::car
