// Wheels: the spa's flat tyres and the dress-up's rims.
#include "car_parts.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen::car {

namespace {

// Draws a wheel from its box, rim design and flatness, and stacks all the parts of a car into one
// view. The tyre's flatness sets the hub height and rim radius, and the rim colour and pattern are
// then drawn from those two. The whole-car view paints from back to front, either through a
// separate canvas for each part or straight in as clipped paths. A companion function gives the
// box that view needs.
Color rimColor(int design) {
    switch (design) {
    case 2:
        return palette::gold;
    case 3:
        return palette::flowerPetal;
    case 4:
        return palette::buttonBlue;
    // Design 1 lands here, as does any number outside 2 to 4; the pattern switch falls back the
    // same way.
    default:
        return palette::rim;
    }
}

// Sizes are all fractions of `r`, so the pattern shrinks with the rim of a flat tyre.
void rimPattern(cairo_t* cr, double cx, double cy, double r, int design) {
    const double pi = std::numbers::pi;
    switch (design) {
    case 2:
        cartoon(cr, [&](cairo_t* c) { star(c, cx, cy, r * 0.9, r * 0.42, 5); }, palette::white,
                {.outlineWidth = 3});
        break;
    case 3:
        // Petals centred at 0.5 r with radius 0.3 r reach 0.8 r, inside the rim, and neighbours
        // overlap into one flower.
        for (int k = 0; k < 6; ++k) {
            const double a = k * pi / 3;
            cartoon(cr,
                    [&](cairo_t* c) {
                        circle(c, cx + std::cos(a) * r * 0.5, cy + std::sin(a) * r * 0.5, r * 0.3);
                    },
                    palette::white, {.outlineWidth = 2, .highlight = false});
        }
        break;
    case 4:
        // One stroke per arc: in a shared path cairo_arc would join each arc to the last with a
        // straight line.
        for (int k = 0; k < 3; ++k) {
            stroke(
                cr,
                [&](cairo_t* c) {
                    const double a = k * 2 * pi / 3;
                    cairo_arc(c, cx, cy, r * 0.6, a, a + 1.2);
                },
                palette::white, 7);
        }
        break;
    default:
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * pi / 5 + 0.3;
            flat(
                cr,
                [&](cairo_t* c) {
                    circle(c, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.12);
                },
                palette::outline.withAlpha(0.6));
        }
    }
    // Drawn last so that the hub cap covers the middle of every pattern.
    cartoon(cr, [&](cairo_t* c) { circle(c, cx, cy, r * 0.22); }, palette::chrome,
            {.outlineWidth = 3});
}

} // namespace

// For a 124 unit box rx and ry are 58. Full, the hub is 62 above the box's bottom; at `flat` 1
// topY is 40.6, so the hub drops to 44.6 while the ground line stays put.
void wheel(cairo_t* cr, const Box& box, int design, double flat) {
    const double cx = box.x + box.w / 2;
    const double rx = box.w / 2 - 4;
    const double ry = box.h / 2 - 4;
    const double ground = box.y + 4;
    // A flat tyre sinks onto its rim: the hub comes down, the top of the tyre gets narrower and
    // the rubber under the hub squashes out into a wide, bulging foot on the ground. The rim
    // itself stays round, so it still reads as a wheel.
    const double topX = rx * (1 - 0.22 * flat);
    const double topY = ry * (1 - 0.3 * flat);
    const double hubY = ground + topY;
    const double patch = rx * (0.45 + 0.45 * flat);
    cartoon(
        cr,
        [&](cairo_t* c) {
            // A full tyre needs its own path: at 0 the foot below would still be 0.45 rx to each
            // side.
            if (flat <= 0) {
                ellipse(c, cx, hubY, rx, ry);
                return;
            }
            cairo_save(c);
            cairo_translate(c, cx, hubY);
            cairo_scale(c, topX, topY);
            cairo_new_sub_path(c);
            cairo_arc(c, 0, 0, 1, 0, std::numbers::pi);
            // The arc's points are already fixed in the path, so undoing the scale here keeps the
            // later curves in plain units.
            cairo_restore(c);
            const double down = hubY - ground;
            cairo_curve_to(c, cx - topX, hubY - down * 0.5, cx - rx, ground + down * 0.45, cx - rx,
                           ground + down * 0.22);
            cairo_curve_to(c, cx - rx, ground + down * 0.05, cx - rx * 0.9, ground, cx - patch,
                           ground);
            cairo_line_to(c, cx + patch, ground);
            cairo_curve_to(c, cx + rx * 0.9, ground, cx + rx, ground + down * 0.05, cx + rx,
                           ground + down * 0.22);
            cairo_curve_to(c, cx + rx, ground + down * 0.45, cx + topX, hubY - down * 0.5,
                           cx + topX, hubY);
            cairo_close_path(c);
        },
        palette::tyre);
    // Tread blocks round the rubber.
    const double r = std::min(topX, topY) * 0.62;
    for (int k = 0; k < 12; ++k) {
        const double a = k * std::numbers::pi / 6 + 0.26;
        // With the 0.26 offset this drops blocks 6 to 11, the whole lower half.
        if (std::sin(a) < -0.2 && flat > 0) {
            continue; // the squashed part shows no tread
        }
        stroke(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, cx + std::cos(a) * topX * 0.8, hubY + std::sin(a) * topY * 0.8);
                cairo_line_to(c, cx + std::cos(a) * topX * 0.92, hubY + std::sin(a) * topY * 0.92);
            },
            palette::tyre.tint(0.25), 3);
    }
    cartoon(cr, [&](cairo_t* c) { circle(c, cx, hubY, r); }, rimColor(design), {.outlineWidth = 3});
    rimPattern(cr, cx, hubY, r, design);
}

// Image rows run downwards, so the origin moves to the area's top left and y is flipped. The
// caller's operator stays in force, which lets a picture also be used to erase.
void placePicture(cairo_t* cr, const Canvas& picture, const Box& area) {
    cairo_save(cr);
    cairo_translate(cr, area.x, area.y + area.h);
    cairo_scale(cr, area.w / picture.width(), -area.h / picture.height());
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

Box wholeCarBox(const CarLayout& car) {
    double x0 = car.body.x, y0 = car.body.y, x1 = car.body.x + car.body.w,
           y1 = car.body.y + car.body.h;
    std::vector<Box> parts{car.shadow, car.tyre1, car.tyre2, car.tyre3};
    if (car.kind == BodyKind::Racer) {
        parts.push_back(racerBrow);
    }
    for (const Box& b : parts) {
        x0 = std::min(x0, b.x);
        y0 = std::min(y0, b.y);
        x1 = std::max(x1, b.x + b.w);
        y1 = std::max(y1, b.y + b.h);
    }
    // Leaves 8 units on each side: edges at 160 and 820 give a box starting at 152, 676 wide.
    return {x0 - 8, y0 - 8, x1 - x0 + 16, y1 - y0 + 16};
}

void wholeCar(cairo_t* cr, const CarLayout& car, Face face, bool asPaths) {
    const auto part = [&](const Box& area, const auto& draw) {
        if (asPaths) {
            // Cut to its area, as its picture would be.
            cairo_save(cr);
            cairo_rectangle(cr, area.x, area.y, area.w, area.h);
            cairo_clip(cr);
            draw(cr);
            cairo_restore(cr);
            return;
        }
        // A canvas of its own confines the body's clearing of the eye openings to that picture,
        // leaving the eyes already painted on `cr`.
        Canvas picture(area);
        draw(picture.cr());
        placePicture(cr, picture, area);
    };
    part(car.shadow, [&](cairo_t* c) { shadow(c, car); });
    part(car.tyre2, [&](cairo_t* c) { wheel(c, car.tyre2, 1, 0); });
    part(car.tyre1, [&](cairo_t* c) { wheel(c, car.tyre1, 1, 0); });
    part(car.tyre3, [&](cairo_t* c) { wheel(c, car.tyre3, 1, 0); });
    part(car.eyes, [&](cairo_t* c) { whites(c, car); });
    part(car.eyes, [&](cairo_t* c) { pupils(c, car); });
    // Drawn as paths, clearing would wipe out the whites and pupils beneath, so the openings are
    // clipped out instead.
    part(car.body, [&](cairo_t* c) { asPaths ? bodyAroundEyes(c, car) : body(c, car); });
    part(car.eyes, [&](cairo_t* c) { faceEyes(c, car, face); });
    part(car.mouth, [&](cairo_t* c) { faceMouth(c, car, face); });
    if (car.kind == BodyKind::Racer) {
        // Comes after the face so that the visor overlaps the eyes.
        part(racerBrow, [&](cairo_t* c) { brow(c, car); });
    }
}

} // namespace assetgen::car
