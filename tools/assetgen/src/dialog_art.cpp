// The pictures of the game's own dialogs, which a child reads without words: a green ✓ for
// yes, a red ✕ for no, the card they sit on, the grown-ups' button that must be held while a
// ring of beads lights up, and the picture that could not be kept.
#include "buttons.hpp"
#include "families.hpp"
#include "pictograms.hpp"

namespace assetgen {

namespace {

// An open hand, palm towards the viewer: press here.
void hand(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    const double u = s / 10;
    const auto shape = [&](cairo_t* p) {
        roundedRect(p, cx - 2.6 * u, cy - 1.0 * u, 5.4 * u, 5.0 * u, 1.6 * u);
        for (int f = 0; f < 4; ++f)
            roundedRect(p, cx - 2.6 * u + f * 1.4 * u, cy - 4.6 * u + (f == 0 || f == 3) * u,
                        1.2 * u, 4.6 * u, 0.6 * u);
        roundedRect(p, cx + 1.9 * u, cy - 0.2 * u, 3.0 * u, 1.3 * u, 0.65 * u);
    };
    flat(cr, shape, c);
}

// A photo of a sunny hill, tilted as if dropped, with a small red ✕ on its corner: the picture
// the child asked for could not be kept. Gentle on purpose: nothing broken, nothing scary.
Canvas pictureNotKept() {
    constexpr int w = 280, h = 220;
    Canvas art(w, h);
    cairo_t* cr = art.cr();
    cairo_save(cr);
    cairo_translate(cr, 128, 104);
    cairo_rotate(cr, -0.10);
    const auto photo = [](cairo_t* p) { roundedRect(p, -110, -80, 220, 160, 14); };
    cartoon(cr, photo, palette::white, {.outlineWidth = 5, .highlight = false});
    const auto sky = [](cairo_t* p) { roundedRect(p, -96, -66, 192, 132, 8); };
    flat(cr, sky, palette::glass);
    cairo_save(cr);
    sky(cr);
    cairo_clip(cr);
    cartoon(cr, [](cairo_t* p) { ellipse(p, -20, 90, 130, 70); }, palette::grass,
            {.outlineWidth = 3});
    cartoon(cr, [](cairo_t* p) { ellipse(p, 90, 84, 90, 50); }, palette::leaf, {.outlineWidth = 3});
    cairo_restore(cr);
    cartoon(cr, [](cairo_t* p) { circle(p, 52, -30, 20); }, palette::buttonYellow,
            {.outlineWidth = 3});
    cairo_restore(cr);
    cartoon(cr, [](cairo_t* p) { circle(p, 222, 162, 40); }, palette::buttonRed,
            {.outlineWidth = 5});
    pictogram::cross(cr, 222, 162, 48, palette::white);
    return art;
}

} // namespace

void writeDialogArt(const AssetTree& tree) {
    using namespace pictogram;
    tree.png("dialog/yes.png", roundButton(120, palette::buttonGreen, check));
    tree.png("dialog/no.png", roundButton(120, palette::buttonRed, cross));
    tree.png("dialog/close.png", roundButton(72, palette::buttonRed, cross));
    tree.png("dialog/hold.png", roundButton(160, palette::buttonBlue, hand));
    Canvas bead(28, 28);
    cartoon(bead.cr(), [](cairo_t* p) { circle(p, 14, 14, 10); }, palette::white,
            {.outlineWidth = 3});
    tree.png("dialog/bead.png", bead);
    Canvas card(600, 420);
    cartoon(card.cr(), [](cairo_t* p) { roundedRect(p, 6, 6, 588, 408, 48); }, palette::panel,
            {.outlineWidth = 5});
    tree.png("dialog/card.png", card);
    tree.png("dialog/picture-not-kept.png", pictureNotKept());
}

} // namespace assetgen
