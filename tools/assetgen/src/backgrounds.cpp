// Full-screen pictures of every scene, one per device class.
#include "car_parts.hpp"
#include "devices.hpp"
#include "families.hpp"
#include "scenery.hpp"
#include "shared/home_title.h"

#include <cmath>

#include <functional>
#include <string>

namespace assetgen {

namespace {

using Painter = std::function<void(cairo_t*, double, double)>;

// The painter gets the picture's size and lays its scene out from that, so one painter serves
// every device class.
Canvas paint(int w, int h, const Painter& painter) {
    Canvas c(w, h);
    painter(c.cr(), w, h);
    return c;
}

// The four cars, two at each side, leaving the middle free for the play button.
void carParade(cairo_t* cr, const Box& target) {
    // Each slot is a fifth of the width, so the pairs cover 0..0.36 and 0.64..1. At a width of 960
    // the middle is free from 345.6 to 614.4, and the slots of a pair overlap by 38.4.
    const double slot = target.w * 0.2;
    const double at[] = {0.0, 0.16, 0.64, 0.8};
    for (int i = 0; i < 4; ++i) {
        drawInto(cr, {target.x + at[i] * target.w, target.y, slot, target.h},
                 car::wholeCarBox(cars[i]),
                 [&](cairo_t* p) { car::wholeCar(p, cars[i], car::Face::Smile); });
    }
}

} // namespace

void writeBackgrounds(const AssetTree& tree) {
    // The order is the numbering of the files: spa1 is the garage and spa4 the rooftop. Reordering
    // the list changes which scene a spa shows.
    const Painter spas[] = {scenery::spaGarage, scenery::beachWash, scenery::forestStream,
                            scenery::cityRooftop};
    for (const Device& d : tree.devices()) {
        const std::string n = std::to_string(d.number);
        for (int spa = 1; spa <= 4; ++spa) {
            tree.png("backgrounds/spa" + std::to_string(spa) + "-" + n + ".png",
                     paint(d.width, d.height, spas[spa - 1]));
        }
        tree.png("backgrounds/dress up-1-" + n + ".png", paint(d.width, d.height, scenery::stage));
        tree.png(std::string("home/bg") + d.suffix + ".png",
                 paint(d.width, d.height, scenery::sunnyHills));
        const shared::HomeTitleBox box = shared::homeTitleBox(d.width, d.height);
        // The box may have a fractional size, so the canvas is rounded up to whole units; 300.2
        // becomes 301.
        Canvas title(int(std::ceil(box.width)), int(std::ceil(box.height)));
        // Moves the box's centre to the middle of the canvas, which shares the rounding evenly
        // between both sides. The title can then be drawn at its full-screen coordinates.
        cairo_translate(title.cr(), title.width() / 2.0 - box.centreX,
                        title.height() / 2.0 - box.centreY);
        scenery::title(title.cr(), box.centreX, box.titleY, box.titleSize);
        tree.png(std::string("home/title") + d.suffix + ".png", title);
        tree.png(std::string("characters/role/bg") + d.suffix + ".png",
                 paint(d.width, d.height, scenery::showroom));
        tree.png(std::string("characters/scene/bg") + d.suffix + ".png",
                 paint(d.width, d.height, [](cairo_t* cr, double w, double h) {
                     scenery::bubblySky(cr, w, h, palette::buttonTeal.tint(0.2),
                                        palette::sky.tint(0.5));
                 }));
        // Here the device suffix is the whole file name, not an ending added to one.
        tree.png(std::string("menu/loadingbg/") + d.suffix + ".png",
                 paint(d.width, d.height, [](cairo_t* cr, double w, double h) {
                     scenery::bubblySky(cr, w, h, palette::buttonBlue,
                                        palette::buttonTeal.tint(0.4));
                     // The title scales with the height: on a screen 640 high it sits at 268.8
                     // with a size of 89.6.
                     scenery::title(cr, w / 2, h * 0.42, h * 0.14);
                 }));
    }
    // Android's cover, in its flavour's colours, one for every device class.
    tree.png("menu/loadingbg/android.png", paint(1136, 640, [](cairo_t* cr, double w, double h) {
                 scenery::bubblySky(cr, w, h, palette::buttonOrange,
                                    palette::buttonYellow.tint(0.4));
                 scenery::title(cr, w / 2, h * 0.42, h * 0.14);
             }));
    tree.png("home/car.png", paint(960, 300, [](cairo_t* cr, double w, double h) {
                 carParade(cr, {0, 0, w, h});
             }));
    // The dress-up panel behind the tabs and items, at the left of the screen: opaque, or the
    // stage's curtain ghosts through it, and its divider in the gap between the item list's
    // last row and the first row of tabs.
    const struct {
        const char* name;
        int w, h;
        double divider; // from the top
    } panels[] = {{"dress/i4i5.png", 262, 640, 343}, {"dress/ipad.png", 310, 768, 432}};
    for (const auto& p : panels) {
        const double divider = p.divider;
        tree.png(p.name, paint(p.w, p.h, [divider](cairo_t* cr, double w, double h) {
                     // The shape starts 40 units left of the picture, as far as its corner radius,
                     // so the left corners are cut off and the panel meets the screen edge
                     // squarely. Its right edge is at w - 6, which is 256 on the 262-wide panel.
                     cartoon(cr,
                             [&](cairo_t* q) { roundedRect(q, -40, 6, w - 6 + 40, h - 12, 40); },
                             palette::panel, {.outline = palette::panelEdge});
                     stroke(
                         cr,
                         [&](cairo_t* q) {
                             // The line ends 20 units short of the panel's right edge, matching
                             // its start 20 units from the left.
                             cairo_move_to(q, 20, divider);
                             cairo_line_to(q, w - 26, divider);
                         },
                         palette::panelEdge, 4);
                 }));
    }
}

} // namespace assetgen
