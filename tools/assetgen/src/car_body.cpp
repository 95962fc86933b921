// The four body shapes: a round bubble car, a tall van, a low racer with a brow, a boxy jeep.
#include "car_parts.hpp"

namespace assetgen::car {

namespace {

struct Pieces {
    PathFn shell;    // outer shape
    PathFn glass;    // windscreen around the eyes
    PathFn side;     // side window
    PathFn grille;   // plate behind the mouth
    Point lights[2]; // headlights
    double lightSize;
};

Pieces bubble(const CarLayout&) {
    return {[](cairo_t* cr) {
                ellipse(cr, 500, 398, 300, 178);
                roundedRect(cr, 176, 222, 620, 150, 75);
                roundedRect(cr, 515, 178, 195, 130, 55);
            },
            [](cairo_t* cr) { ellipse(cr, 522, 430, 150, 94); },
            [](cairo_t* cr) { ellipse(cr, 300, 420, 66, 60); },
            [](cairo_t* cr) { roundedRect(cr, 565, 184, 140, 84, 38); },
            {{485, 300}, {772, 298}},
            24};
}

Pieces van(const CarLayout&) {
    return {[](cairo_t* cr) {
                roundedRect(cr, 222, 236, 560, 484, 70);
                roundedRect(cr, 380, 214, 402, 200, 44);
            },
            [](cairo_t* cr) { roundedRect(cr, 362, 446, 274, 180, 54); },
            [](cairo_t* cr) { roundedRect(cr, 244, 470, 96, 150, 30); },
            [](cairo_t* cr) { roundedRect(cr, 548, 246, 130, 92, 30); },
            {{420, 380}, {748, 380}},
            26};
}

Pieces racer(const CarLayout&) {
    return {[](cairo_t* cr) {
                // high enough at the back for the far wheel to show beneath the tail
                roundedRect(cr, 166, 228, 670, 172, 86);
                roundedRect(cr, 610, 184, 170, 110, 50);
                ellipse(cr, 640, 432, 200, 138);
                roundedRect(cr, 170, 382, 140, 52, 18);
                roundedRect(cr, 212, 340, 30, 70, 10);
            },
            [](cairo_t* cr) { ellipse(cr, 667, 480, 132, 72); },
            [](cairo_t* cr) { ellipse(cr, 470, 420, 50, 40); },
            [](cairo_t* cr) { roundedRect(cr, 640, 192, 120, 76, 34); },
            {{560, 300}, {815, 290}},
            22};
}

Pieces jeep(const CarLayout&) {
    return {[](cairo_t* cr) {
                // a jeep rides high: the far wheel shows under the body
                roundedRect(cr, 176, 240, 630, 182, 44);
                roundedRect(cr, 548, 190, 170, 140, 30);
                roundedRect(cr, 410, 400, 310, 222, 36);
                circle(cr, 214, 330, 50);
            },
            [](cairo_t* cr) { roundedRect(cr, 438, 444, 254, 160, 26); },
            [](cairo_t* cr) { roundedRect(cr, 290, 330, 100, 80, 20); },
            [](cairo_t* cr) { roundedRect(cr, 572, 228, 126, 86, 24); },
            {{480, 370}, {782, 370}},
            24};
}

Pieces piecesOf(const CarLayout& car) {
    switch (car.kind) {
    case BodyKind::Bubble:
        return bubble(car);
    case BodyKind::Van:
        return van(car);
    case BodyKind::Racer:
        return racer(car);
    case BodyKind::Jeep:
        return jeep(car);
    }
    return bubble(car);
}

void eyeHoles(cairo_t* cr, const CarLayout& car) {
    for (const Eye& e : {car.left, car.right}) {
        ellipse(cr, e.centre.x, e.centre.y, e.rx - 2, e.ry - 2);
    }
}

void details(cairo_t* cr, const CarLayout& car) {
    switch (car.kind) {
    case BodyKind::Bubble:
        // a cheerful antenna ball on the dome
        stroke(
            cr,
            [](cairo_t* c) {
                cairo_move_to(c, 360, 540);
                cairo_line_to(c, 330, 575);
            },
            palette::outline, 5);
        cartoon(
            cr, [](cairo_t* c) { circle(c, 328, 572, 10); }, palette::gold);
        break;
    case BodyKind::Van:
        // roof rack and a side stripe
        cartoon(
            cr, [](cairo_t* c) { roundedRect(c, 270, 705, 440, 18, 8); }, palette::chrome);
        flat(
            cr, [](cairo_t* c) { roundedRect(c, 232, 420, 140, 22, 10); },
            palette::white.withAlpha(0.8));
        break;
    case BodyKind::Racer:
        // racing stripes and a star on the side
        flat(
            cr, [](cairo_t* c) { roundedRect(c, 190, 300, 330, 20, 10); },
            palette::white.withAlpha(0.9));
        flat(
            cr, [](cairo_t* c) { roundedRect(c, 190, 262, 330, 20, 10); },
            palette::white.withAlpha(0.9));
        cartoon(
            cr, [](cairo_t* c) { star(c, 330, 350, 32, 14, 5, 180); }, palette::buttonRed);
        break;
    case BodyKind::Jeep:
        // the spare wheel's hub and a bull bar under the grille, ending before the front wheel
        // so the wheel shows whole
        cartoon(
            cr, [](cairo_t* c) { circle(c, 214, 330, 24); }, palette::rim);
        cartoon(
            cr, [](cairo_t* c) { roundedRect(c, 530, 186, 118, 22, 10); }, palette::chrome);
        break;
    }
}

// The body's paint, glass, lights and details, without its eye openings.
void solidBody(cairo_t* cr, const CarLayout& car) {
    const Pieces p = piecesOf(car);
    cartoon(cr, p.shell, car.paint);
    cartoon(cr, p.glass, palette::glass, {.outlineWidth = 3});
    cartoon(cr, p.side, palette::glass, {.outlineWidth = 3});
    cartoon(cr, p.grille, car.paint.tint(-0.12), {.outlineWidth = 3, .highlight = false});
    for (const Point& l : p.lights) {
        cartoon(
            cr, [&](cairo_t* c) { circle(c, l.x, l.y, p.lightSize); }, palette::headlight);
    }
    details(cr, car);
}

} // namespace

void silhouette(cairo_t* cr, const CarLayout& car) {
    piecesOf(car).shell(cr);
}

void body(cairo_t* cr, const CarLayout& car) {
    solidBody(cr, car);
    // The eyes live behind the windscreen: open the body there and ring the openings.
    cairo_save(cr);
    cairo_new_path(cr);
    eyeHoles(cr, car);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    stroke(
        cr, [&](cairo_t* c) { eyeHoles(c, car); }, palette::outline, 5);
}

void bodyAroundEyes(cairo_t* cr, const CarLayout& car) {
    cairo_save(cr);
    cairo_new_path(cr);
    // A frame around the body turning against the openings, so that the openings wind to
    // nothing: the clip keeps the default rule, the one SVG readers honour for clips.
    const Box& b = car.body;
    cairo_move_to(cr, b.x - b.w, b.y - b.h);
    cairo_line_to(cr, b.x - b.w, b.y + 2 * b.h);
    cairo_line_to(cr, b.x + 2 * b.w, b.y + 2 * b.h);
    cairo_line_to(cr, b.x + 2 * b.w, b.y - b.h);
    cairo_close_path(cr);
    eyeHoles(cr, car);
    cairo_clip(cr);
    solidBody(cr, car);
    cairo_restore(cr);
    stroke(
        cr, [&](cairo_t* c) { eyeHoles(c, car); }, palette::outline, 5);
}

void shadow(cairo_t* cr, const CarLayout& car) {
    const Box& b = car.shadow;
    cairo_save(cr);
    cairo_translate(cr, b.x + b.w / 2, b.y + b.h / 2);
    cairo_scale(cr, b.w / 2, b.h / 2);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, palette::outline.r, palette::outline.g,
                                      palette::outline.b, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 0.7, palette::outline.r, palette::outline.g,
                                      palette::outline.b, 0.3);
    cairo_pattern_add_color_stop_rgba(g, 1, palette::outline.r, palette::outline.g,
                                      palette::outline.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 6.2832);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void brow(cairo_t* cr, const CarLayout& car) {
    // A visor over the eyes, flat on top so that a tin can sit on it.
    const Box& b = racerBrow;
    cartoon(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, b.x + 30, b.y + 24);
            cairo_curve_to(c, b.x + 120, b.y + 4, b.x + b.w - 80, b.y + 6, b.x + b.w - 6, b.y + 30);
            cairo_curve_to(c, b.x + b.w - 6, b.y + 80, b.x + b.w - 30, b.y + b.h - 12,
                           b.x + b.w - 80, b.y + b.h - 12);
            cairo_line_to(c, b.x + 100, b.y + b.h - 20);
            cairo_curve_to(c, b.x + 40, b.y + b.h - 30, b.x + 10, b.y + 50, b.x + 30, b.y + 24);
            cairo_close_path(c);
        },
        car.paint.tint(-0.15));
}

} // namespace assetgen::car
