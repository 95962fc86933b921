// Buttons: round coloured plates with a darker rim and a white pictogram that says what they do.
#include "buttons.hpp"
#include "families.hpp"
#include "pictograms.hpp"

#include <functional>
#include <string>

namespace assetgen {

namespace {

// The darker plate goes down first and the face covers all but its rim. The face sits a little
// high, so the rim is 4 wide at the top, 6 at the sides and 8 at the bottom, which makes the
// button look raised. The glyph is sized by the height alone: 44 on a 200 x 80 button.
Canvas squareButton(int w, int h, const Color& plate, const Glyph& glyph) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cartoon(cr, [&](cairo_t* p) { roundedRect(p, 5, 5, w - 10, h - 10, h * 0.3); },
            plate.tint(-0.25), {.outlineWidth = 3});
    cartoon(cr, [&](cairo_t* p) { roundedRect(p, 11, 9, w - 22, h - 22, h * 0.25); }, plate,
            {.outlineWidth = 0});
    glyph(cr, w / 2.0, h / 2.0 - 3, h * 0.55, palette::white);
    return c;
}

// The flag is captured by value because the returned glyph is called after this function has
// ended.
Glyph soundGlyph(bool on) {
    return [on](cairo_t* cr, double cx, double cy, double s, const Color& c) {
        pictogram::sound(cr, cx, cy, s, c, on);
    };
}

} // namespace

// Paints from back to front: shadow, rim, face, glyph. For size 90 the rim has radius 40 and the
// face 33, moved up by 3, so the rim shows 4 at the top and 10 at the bottom. The shadow reaches 2
// short of the lower edge and is not cut off.
Canvas roundButton(int size, const Color& plate, const Glyph& glyph) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double r = size / 2.0;
    flat(
        cr, [&](cairo_t* p) { circle(p, r, r + 3, r - 5); }, palette::shadow);
    cartoon(cr, [&](cairo_t* p) { circle(p, r, r, r - 5); }, plate.tint(-0.25),
            {.outlineWidth = 3});
    cartoon(cr, [&](cairo_t* p) { circle(p, r, r - 3, r - 12); }, plate, {.outlineWidth = 0});
    glyph(cr, r, r - 3, size * 0.5, palette::white);
    return c;
}

Canvas textButton(int w, int h, const Color& plate, const std::string& text) {
    // The empty glyph leaves the face blank for the word, which is drawn on top afterwards.
    Canvas c = squareButton(w, h, plate, [](cairo_t*, double, double, double, const Color&) {});
    label(c.cr(), text, w / 2.0, h / 2.0 - 3, h * 0.36, palette::white, plate.tint(-0.4));
    return c;
}

void writeButtons(const AssetTree& tree) {
    using namespace pictogram;
    const int size = 90;
    // One row for each round button: file, size in units, plate colour and glyph. The same cross
    // serves several close buttons, and the two sound rows differ in both plate and glyph to tell
    // on from off.
    const struct {
        const char* name;
        int size;
        Color plate;
        Glyph glyph;
    } round[] = {
        {"menu/1.png", size, palette::buttonOrange, menu},
        {"menu/close.png", size, palette::buttonRed, cross},
        {"menu/close-small.png", 64, palette::buttonRed, cross},
        {"menu/2.png", size, palette::buttonBlue, back},
        {"menu/3.png", size, palette::buttonGreen, home},
        {"menu/5a.png", size, palette::buttonPurple, soundGlyph(true)},
        {"menu/5b.png", size, palette::flowerGrey.tint(-0.2), soundGlyph(false)},
        {"menu/6.png", size, palette::buttonYellow, reset},
        {"menu/8.png", 100, palette::buttonGreen, forward},
        {"menu/9.png", 100, palette::buttonPink, camera},
        {"menu/11.png", size, palette::buttonGreen, forward},
        {"spa/toolbox/list/list2.png", size, palette::buttonTeal, checkList},
        {"home/play.png", 220, palette::buttonGreen, play},
        {"moregames/close.png", 64, palette::buttonRed, cross},
        {"menu/rateus/3.png", 64, palette::buttonRed, cross},
        {"menu/remind/3.png", size, palette::buttonRed, cross},
        {"menu/remind/2.png", size, palette::buttonGreen, check},
        {"menu/share/1.png", 120, palette::buttonBlue, save},
    };
    for (const auto& b : round) {
        tree.png(b.name, roundButton(b.size, b.plate, b.glyph));
    }
    // These two have rounded-square plates, so they stay out of the table, whose rows all go
    // through roundButton.
    tree.png("menu/rateus/1.png", squareButton(200, 80, palette::buttonOrange, starRate));
    tree.png("moregames/mg.png", squareButton(110, 110, palette::buttonPurple, grid));
}

} // namespace assetgen
