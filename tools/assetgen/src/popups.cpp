// Popup panels: rate us, save the picture, the reminder, and the more-games art of both flavours.
#include "buttons.hpp"
#include "devices.hpp"
#include "families.hpp"
#include "pictograms.hpp"
#include "scenery.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {

namespace {

Canvas panel(int w, int h, const Color& fill) {
    Canvas c(w, h);
    cartoon(c.cr(), [&](cairo_t* p) { roundedRect(p, 6, 6, w - 12, h - 12, 40); }, fill,
            {.outlineWidth = 5, .outline = palette::panelEdge.tint(-0.3)});
    return c;
}

void writeRateUs(const AssetTree& tree) {
    for (const char* name : {"menu/rateus/i4.png", "menu/rateus/i5.png"}) {
        const bool wide = std::string(name).find("i5") != std::string::npos;
        Canvas c = panel(wide ? 640 : 560, 380, palette::panel);
        label(c.cr(), "Do you like", c.width() / 2.0, 90, 44, palette::buttonPurple,
              palette::white);
        label(c.cr(), "Bubbly Wheels?", c.width() / 2.0, 150, 44, palette::buttonPurple,
              palette::white);
        for (int k = 0; k < 5; ++k) {
            cartoon(
                c.cr(),
                [&](cairo_t* p) { star(p, c.width() / 2.0 + (k - 2) * 70, 230, 30, 13, 5); },
                palette::gold);
        }
        tree.png(name, c);
    }
}

// The save-picture popup shows the snapshot reduced by this much, centred on the screen.
double snapshotScale(const Device& d) {
    return d.width == 1136 ? 0.7453125 : 0.84375;
}

// A frame around a see-through window, as the four bands around it: the window (y down, in
// units, its rounded corners inside the top and bottom bands) is held by no picture. The top
// and bottom bands span the whole width; the sides fill the height between them.
void writeFrameBands(const AssetTree& tree, const std::string& name, const Canvas& whole,
                     const Box& window) {
    const int w = whole.width(), h = whole.height();
    const int left = int(std::ceil(window.x)), right = int(std::floor(window.x + window.w));
    const int top = int(std::ceil(window.y)), bottom = int(std::floor(window.y + window.h));
    const struct {
        const char* part;
        int x, y, w, h;
    } bands[] = {{"top", 0, 0, w, top},
                 {"bottom", 0, bottom, w, h - bottom},
                 {"left", 0, top, left, bottom - top},
                 {"right", right, top, w - right, bottom - top}};
    for (const auto& b : bands) {
        Canvas band(b.w, b.h);
        cairo_set_source_surface(band.cr(), whole.surface(), -b.x, -b.y);
        cairo_paint(band.cr());
        tree.png(name + "-" + b.part + ".png", band);
    }
}

void writeShare(const AssetTree& tree) {
    for (const Device& d : tree.devices()) {
        // A picture frame the size of the screen whose window is the reduced snapshot less a
        // rim, so the frame overlaps the picture's edges and nothing of the scene behind shows.
        const double s = snapshotScale(d);
        const double rim = 6;
        const double ww = d.width * s - 2 * rim, wh = d.height * s - 2 * rim;
        const double wx = (d.width - ww) / 2, wy = (d.height - wh) / 2;
        Canvas c(d.width, d.height);
        cairo_t* cr = c.cr();
        cartoon(cr, [&](cairo_t* p) { roundedRect(p, 20, 20, d.width - 40, d.height - 40, 50); },
                palette::buttonOrange, {.outlineWidth = 5});
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        roundedRect(cr, wx, wy, ww, wh, 24);
        cairo_fill(cr);
        cairo_restore(cr);
        stroke(
            cr, [&](cairo_t* p) { roundedRect(p, wx, wy, ww, wh, 24); }, palette::outline, 5);
        // Stars along the bands above and below the window, leaving room for the save button
        // (middle of the lower band) and the close button (right end of the upper one).
        const double top = (20 + wy) / 2, bottom = (wy + wh + d.height - 20) / 2;
        const double starSize = std::min(14.0, (wy - 20) / 2 - 3);
        for (int k = 0; k < 7; ++k) {
            const double x = 60 + k * (d.width - 120) / 6.0;
            for (const double y : {top, bottom}) {
                if ((k == 3 && y == bottom) || (k == 6 && y == top)) {
                    continue;
                }
                flat(
                    cr, [&](cairo_t* p) { star(p, x, y, starSize, starSize * 0.45, 5); },
                    palette::white);
            }
        }
        writeFrameBands(tree, std::string("menu/share/") + d.suffix, c,
                        {wx + 3, wy + 24 + 3, ww - 6, wh - 48 - 6});
    }
    Canvas logo(200, 80);
    cartoon(logo.cr(), [](cairo_t* p) { roundedRect(p, 4, 4, 192, 72, 30); },
            palette::white.withAlpha(0.85), {.outlineWidth = 3});
    label(logo.cr(), "Bubbly Wheels", 100, 40, 20, palette::buttonPink,
          palette::outline.withAlpha(0));
    tree.png("menu/share/logo.png", logo);
}

void writeRemind(const AssetTree& tree) {
    // The game puts the "no" and "yes" buttons (90 units square) with their corners at
    // (181, 180) and (437, 180): the panel is wide enough to centre that pair, the question
    // sits above them and a row of soap bubbles fills the band below.
    constexpr int w = 708, h = 440;
    Canvas c = panel(w, h, palette::panel);
    cairo_t* cr = c.cr();
    label(cr, "All clean?", w / 2.0, 72, 48, palette::buttonBlue, palette::white);
    label(cr, "Let's go on!", w / 2.0, 132, 38, palette::buttonGreen, palette::white);
    const struct {
        double x, y, r;
    } row[] = {{150, 360, 26}, {215, 335, 16}, {290, 372, 30}, {354, 332, 14},
               {420, 368, 28}, {490, 338, 18}, {560, 362, 24}};
    for (const auto& b : row) {
        cartoon(cr, [&](cairo_t* p) { circle(p, b.x, b.y, b.r); }, palette::glass.withAlpha(0.8),
                {.outlineWidth = 3, .outline = palette::waterDeep});
        flat(
            cr, [&](cairo_t* p) { circle(p, b.x - b.r * 0.35, b.y - b.r * 0.35, b.r * 0.22); },
            palette::white);
    }
    tree.png("menu/remind/bg.png", c);
}

void writeMoreGames(const AssetTree& tree) {
    Canvas frame(120, 120);
    stroke(
        frame.cr(), [](cairo_t* p) { roundedRect(p, 6, 6, 108, 108, 24); }, palette::outline, 12);
    stroke(
        frame.cr(), [](cairo_t* p) { roundedRect(p, 6, 6, 108, 108, 24); }, palette::white, 6);
    tree.png("moregames/6.png", frame);
    const struct {
        const char* name;
        Color colour;
    } flavours[] = {{"ROX", palette::buttonPurple}, {"TAV", palette::buttonOrange}};
    for (const auto& f : flavours) {
        for (const bool landscape : {true, false}) {
            for (const bool tablet : {false, true}) {
                const std::string dir = std::string("moregames/") + f.name +
                                        (landscape ? "/landscape/" : "/") +
                                        (tablet ? "ipad/" : "iphone/");
                const double k = tablet ? 1.2 : 1.0;
                // Room for the game's list window (883 x 430 on phones, 794 x 500 on the
                // tablet in landscape) below the title.
                const int w = landscape ? (tablet ? 912 : 930) : static_cast<int>(560 * k);
                const int h = landscape ? (tablet ? 700 : 600) : static_cast<int>(760 * k);
                Canvas bg = panel(w, h, f.colour.tint(0.6));
                label(bg.cr(), "More Games", w / 2.0, 56 * k, 46 * k, palette::white,
                      palette::outline);
                tree.png(dir + "bg.png", bg);
                const int ew = static_cast<int>((landscape ? 660 : 480) * k);
                Canvas entry(ew, static_cast<int>(130 * k));
                cartoon(entry.cr(),
                        [&](cairo_t* p) { roundedRect(p, 4, 4, ew - 8, 130 * k - 8, 26 * k); },
                        palette::white, {.outlineWidth = 3});
                tree.png(dir + "entry.png", entry);
                tree.png(dir + "free.png",
                         textButton(static_cast<int>(150 * k), static_cast<int>(64 * k),
                                    palette::buttonGreen, "FREE"));
            }
        }
    }
}

} // namespace

void writePopups(const AssetTree& tree) {
    writeRateUs(tree);
    writeShare(tree);
    writeRemind(tree);
    writeMoreGames(tree);
}

} // namespace assetgen
