// The picture an upright phone shows until it is turned: the phone standing, a round arrow,
// the phone lying on its side with a happy car on its screen. No words: the child cannot read.
#include "families.hpp"
#include "palette.hpp"
#include "shapes.hpp"

#include <cairo.h>

namespace assetgen {

namespace {

// A phone centred on (cx, cy), `w` across and `h` tall, its screen tinted `screen`.
void phone(cairo_t* cr, double cx, double cy, double w, double h, const Color& screen,
           double alpha) {
    const double r = std::min(w, h) * 0.16;
    cartoon(cr, [&](cairo_t* p) { roundedRect(p, cx - w / 2, cy - h / 2, w, h, r); },
            palette::outline.tint(0.35).withAlpha(alpha), {.outlineWidth = 5});
    const double edge = std::min(w, h) * 0.09;
    flat(
        cr,
        [&](cairo_t* p) {
            roundedRect(p, cx - w / 2 + edge, cy - h / 2 + edge, w - 2 * edge, h - 2 * edge,
                        r * 0.5);
        },
        screen.withAlpha(alpha));
}

} // namespace

void writeTurnPicture(const AssetTree& tree) {
    constexpr int size = 480;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // A soft round plate, so the picture reads on the dark screen behind it.
    cartoon(cr, [](cairo_t* p) { circle(p, size / 2.0, size / 2.0, 228); }, palette::sky,
            {.outlineWidth = 6});
    // The phone as it is held now, faint, and tilted a little on its way round.
    cairo_save(cr);
    cairo_translate(cr, 150, 230);
    cairo_rotate(cr, -0.18);
    phone(cr, 0, 0, 96, 176, palette::tile, 0.55);
    cairo_restore(cr);
    // The round arrow from the upright phone to the lying one.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    stroke(
        cr, [](cairo_t* p) { cairo_arc(p, 240, 250, 150, -2.3, -0.75); }, palette::outline, 26);
    stroke(
        cr, [](cairo_t* p) { cairo_arc(p, 240, 250, 150, -2.3, -0.75); }, palette::buttonOrange,
        16);
    cartoon(cr,
            [](cairo_t* p) {
                polygon(p, {{{366, 118}}, {{404, 186}}, {{326, 180}}});
            },
            palette::buttonOrange, {.outlineWidth = 5});
    // The phone lying on its side, bright, with a happy car across its screen.
    phone(cr, 300, 330, 208, 112, palette::sky.tint(0.3), 1.0);
    cartoon(
        cr, [](cairo_t* p) { roundedRect(p, 252, 312, 96, 34, 14); }, palette::car1);
    cartoon(cr, [](cairo_t* p) { roundedRect(p, 272, 292, 52, 28, 12); }, palette::glass,
            {.outlineWidth = 3});
    for (const double x : {272.0, 328.0}) {
        cartoon(cr, [&](cairo_t* p) { circle(p, x, 350, 12); }, palette::tyre, {.outlineWidth = 3});
    }
    tree.png("menu/turn/phone.png", c);
}

} // namespace assetgen
