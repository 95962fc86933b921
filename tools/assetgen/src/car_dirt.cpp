// The dirt and coat layers of each car, sized so that their covered shares are what the spa's
// progress bar and task thresholds expect.
#include "car_assets.hpp"

#include "car_parts.hpp"
#include "rng.hpp"
#include "share_fit.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

constexpr double fitTolerance = 0.0008;
// The wax task ends when the coat covers its share of the layer: the coat is drawn so that
// this much of itself is on by then.
constexpr double waxDoneShare = 0.94;

// Points on the paint, scattered but fixed per car.
std::vector<Point> spotsOnBody(const CarLayout& car, int count, std::uint32_t seed) {
    Canvas probe(car.body);
    cairo_t* cr = probe.cr();
    car::silhouette(cr, car);
    Rng rng(seed + car.number * 101);
    std::vector<Point> spots;
    for (int tries = 0; static_cast<int>(spots.size()) < count && tries < 5000; ++tries) {
        const Point p{rng.range(car.body.x + 30, car.body.x + car.body.w - 30),
                      rng.range(car.body.y + 30, car.body.y + car.body.h - 30)};
        if (cairo_in_fill(cr, p.x, p.y)) {
            spots.push_back(p);
        }
    }
    return spots;
}

void clipToBody(cairo_t* cr, const CarLayout& car) {
    cairo_new_path(cr);
    car::silhouette(cr, car);
    cairo_clip(cr);
}

void mud(cairo_t* cr, const CarLayout& car, double amount) {
    clipToBody(cr, car);
    Rng rng(car.number * 7 + 1);
    for (const Point& p : spotsOnBody(car, 9, 1)) {
        const double r = rng.range(14, 26) * amount;
        const double phase = rng.range(0, 6);
        cartoon(cr, [&](cairo_t* c) { blobShape(c, p.x, p.y, r, 5, 0.22, phase); }, palette::mud,
                {.outlineWidth = 2.5, .outline = palette::mudDark});
        flat(
            cr, [&](cairo_t* c) { circle(c, p.x + r * 1.3, p.y - r * 0.6, r * 0.22); },
            palette::mud);
    }
}

void foam(cairo_t* cr, const CarLayout& car, double amount) {
    clipToBody(cr, car);
    Rng rng(car.number * 13 + 5);
    for (const Point& p : spotsOnBody(car, 11, 2)) {
        for (int k = 0; k < 5; ++k) {
            const double r = rng.range(8, 15) * amount;
            const double x = p.x + rng.range(-1.6, 1.6) * r;
            const double y = p.y + rng.range(-1.2, 1.2) * r;
            cartoon(cr, [&](cairo_t* c) { circle(c, x, y, r); }, palette::foam,
                    {.outlineWidth = 2, .outline = palette::foamShade.tint(-0.2)});
        }
    }
}

// Claw marks: at each spot two or three jagged gouges side by side, dark with pale metal
// showing along their middle, so they read as scratches and not as something lying on top.
void scratches(cairo_t* cr, const CarLayout& car, double amount) {
    clipToBody(cr, car);
    Rng rng(car.number * 17 + 3);
    for (const Point& p : spotsOnBody(car, 10, 3)) {
        const double len = rng.range(44, 70);
        const double slant = rng.range(-0.5, 0.5);
        const int marks = rng.next() < 0.5 ? 2 : 3;
        const double width = 2 + 5 * amount;
        for (int m = 0; m < marks; ++m) {
            const double off = (m - (marks - 1) / 2.0) * (width * 2.2 + 3);
            std::vector<Point> path;
            for (int k = 0; k <= 4; ++k) {
                const double t = k / 4.0 - 0.5;
                const double jag = (k % 2 ? 1 : -1) * rng.range(2, 5);
                path.push_back({p.x + t * len - off * slant, p.y + t * len * slant + off + jag});
            }
            const auto line = [&](cairo_t* c) {
                cairo_move_to(c, path[0].x, path[0].y);
                for (std::size_t k = 1; k < path.size(); ++k) {
                    cairo_line_to(c, path[k].x, path[k].y);
                }
            };
            stroke(cr, line, palette::scratchGouge, width);
            stroke(cr, line, palette::scratch, width * 0.3);
        }
    }
}

void wheelDirt(cairo_t* cr, const CarLayout& car, double amount) {
    Rng rng(car.number * 19 + 11);
    for (const Box& t : {car.tyre1, car.tyre2, car.tyre3}) {
        const Point c = centreOf(t);
        cairo_save(cr);
        cairo_new_path(cr);
        ellipse(cr, c.x, c.y, t.w / 2 - 4, t.h / 2 - 4);
        cairo_clip(cr);
        for (int k = 0; k < 4; ++k) {
            const double a = k * 1.6 + rng.range(0, 0.8);
            const double x = c.x + std::cos(a) * t.w * 0.3;
            const double y = c.y + std::sin(a) * t.h * 0.3 - t.h * 0.1;
            const double r = rng.range(9, 14) * amount;
            cartoon(cr, [&](cairo_t* p) { blobShape(p, x, y, r, 4, 0.25, a); }, palette::grime,
                    {.outlineWidth = 2, .highlight = false, .outline = palette::mudDark});
        }
        cairo_restore(cr);
    }
}

void dust(cairo_t* cr, const CarLayout& car) {
    // Grey-brown smudges of dust with darker grit in them: dull, dirty paint at a glance.
    clipToBody(cr, car);
    Rng rng(car.number * 23 + 7);
    for (const Point& p : spotsOnBody(car, 26, 4)) {
        const double r = rng.range(16, 30);
        const double a = rng.range(0, 6.3);
        flat(
            cr, [&](cairo_t* c) { blobShape(c, p.x, p.y, r, 5, 0.3, a); },
            palette::dust.withAlpha(0.45));
    }
    for (const Point& p : spotsOnBody(car, 110, 5)) {
        const double r = rng.range(2, 5);
        flat(
            cr, [&](cairo_t* c) { circle(c, p.x, p.y, r); }, palette::grime.withAlpha(0.85));
    }
}

// Slanted bands of light across the paint.
void glossBands(cairo_t* cr, const CarLayout& car, double alpha) {
    for (int k = 0; k < 4; ++k) {
        const double x = car.body.x + car.body.w * (0.15 + 0.2 * k);
        flat(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, x, car.body.y);
                cairo_line_to(c, x + 40, car.body.y);
                cairo_line_to(c, x + 160, car.body.y + car.body.h);
                cairo_line_to(c, x + 120, car.body.y + car.body.h);
                cairo_close_path(c);
            },
            palette::white.withAlpha(alpha));
    }
}

// The faint sheen the paint has from the start.
void sheen(cairo_t* cr, const CarLayout& car) {
    clipToBody(cr, car);
    flat(
        cr, [&](cairo_t* c) { car::silhouette(c, car); }, palette::wax.withAlpha(0.075));
    glossBands(cr, car, 0.075);
}

void bubbles(cairo_t* cr, const CarLayout& car) {
    const Eye o = car::mouthOpening(car);
    Rng rng(car.number * 29 + 13);
    const Box& t = car.teeth;
    for (int k = 0; k < 26; ++k) {
        const double x = rng.range(t.x + 10, t.x + t.w - 10);
        const double y = rng.range(std::max(t.y + 8, o.centre.y - o.ry), t.y + t.h - 8);
        const double r = rng.range(8, 14);
        cartoon(cr, [&](cairo_t* c) { circle(c, x, y, r); }, palette::foam,
                {.outlineWidth = 2, .outline = palette::foamShade.tint(-0.25)});
    }
}

// Clears a picture wherever a face, a blink or the mouth's contents draw, and a few units
// around: the faces lie beneath the coat, which must never hide a brow, a lid or a grin.
void keepOffFaces(cairo_t* cr, const CarLayout& car) {
    Canvas ink(car.body);
    cairo_t* c = ink.cr();
    car::closedEyes(c, car);
    for (const car::Face f : {car::Face::Smile, car::Face::Laugh, car::Face::Dislike}) {
        car::faceEyes(c, car, f);
        car::faceMouth(c, car, f);
    }
    car::teeth(c, car, palette::tooth);
    bubbles(c, car);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    constexpr double grow = 5;
    for (const double dx : {-grow, 0.0, grow}) {
        for (const double dy : {-grow, 0.0, grow}) {
            const Box& b = car.body;
            car::placePicture(cr, ink, {b.x + dx, b.y + dy, b.w, b.h});
        }
    }
    cairo_restore(cr);
}

// The wax coat is painted in where the child rubs: the car's own paint (with the faint sheen
// beneath it) made glossy, seen through diagonal shine bands whose width `amount` sets, with
// sparkles, so however much of it shows the car keeps its colour. The bands cover little more
// than the share the wax task asks for, so the task ends when hardly any shine is missing.
void waxCoat(cairo_t* cr, const CarLayout& car, double amount) {
    cairo_push_group(cr);
    car::body(cr, car);
    if (car.kind == BodyKind::Racer) {
        car::brow(cr, car);
    }
    sheen(cr, car);
    glossBands(cr, car, 0.3);
    cairo_pattern_t* glossy = cairo_pop_group(cr);
    constexpr double pitch = 70, slant = 120;
    const double width = std::min(pitch, 30 * amount);
    cairo_new_path(cr);
    for (double x = car.body.x - slant; x < car.body.x + car.body.w; x += pitch) {
        cairo_move_to(cr, x, car.body.y);
        cairo_line_to(cr, x + width, car.body.y);
        cairo_line_to(cr, x + width + slant, car.body.y + car.body.h);
        cairo_line_to(cr, x + slant, car.body.y + car.body.h);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, glossy);
    cairo_fill(cr);
    cairo_pattern_destroy(glossy);
    for (const Point& p : spotsOnBody(car, 5, 5)) {
        cartoon(cr, [&](cairo_t* c) { star(c, p.x, p.y, 10, 3, 4); }, palette::sparkle,
                {.outlineWidth = 1.5, .shade = false, .outline = palette::gold});
    }
    keepOffFaces(cr, car);
}

std::string layerName(const CarLayout& car, const char* layer) {
    return "car " + std::to_string(car.number) + " " + layer;
}

} // namespace

void writeCarDirt(const AssetTree& tree, const CarLayout& car) {
    const std::string dir = "model/car" + std::to_string(car.number) + "/spa/";
    const DirtShares& s = car.shares;
    const auto fitted = [&](const char* file, const Box& area, double opaque, auto draw) {
        Canvas c = fitOpaqueShare(
            area, opaque, fitTolerance, [&](cairo_t* cr, double amount) { draw(cr, car, amount); },
            layerName(car, file));
        checkShare(layerName(car, file), 1 - c.transparentShare(), opaque - 0.003, opaque + 0.003);
        tree.png(dir + file, c);
    };
    fitted("mud.png", car.dirt, 1 - s.mudClear, mud);
    fitted("the wheels of dirt.png", car.wheelDirt, 1 - s.wheelsClear, wheelDirt);
    fitted("paint.png", car.dirt, 1 - s.paintClear, scratches);
    fitted("mud  foam.png", car.dirt, 1 - s.showerBase, foam);

    Canvas dustPicture(car.dirt);
    dust(dustPicture.cr(), car);
    tree.png(dir + "dirt.png", dustPicture);

    Canvas waxFaint(car.wax);
    sheen(waxFaint.cr(), car);
    tree.png(dir + "wax/1.png", waxFaint);
    fitted("wax/2.png", car.wax, s.waxSpan / waxDoneShare, waxCoat);

    Canvas yellow(car.teeth);
    car::teeth(yellow.cr(), car, palette::yellowTooth);
    tree.png(dir + "yellow teeth.png", yellow);
    Canvas paste(car.teeth);
    bubbles(paste.cr(), car);
    checkShare(layerName(car, "toothpaste bubbles"), 1 - paste.transparentShare(), 0.5, 1.0);
    tree.png(dir + "yellow teeth bubble.png", paste);
}

} // namespace assetgen
