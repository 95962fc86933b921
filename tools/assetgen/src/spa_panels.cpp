// The spa's panels: the check list, the progress bar, the story boards, the mud splash and
// the two item pickers.
#include "car_parts.hpp"
#include "families.hpp"
#include "pictograms.hpp"
#include "rng.hpp"
#include "scenery.hpp"
#include "tool_art.hpp"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

// Mark corners of the check list, y-up from the panel's lower-left, as the list places them.
constexpr double markX[2] = {150, 354};
// The rows lie 79 to 81 apart, not on one even step, so each has its own entry. A row and its mark
// agree only while these numbers match the places the list uses.
constexpr double markY[6] = {465, 386, 305, 224, 145, 65};
constexpr int listW = 450, listH = 600, markSize = 56;

// The two mark pictures written at the end are separate files: the list itself shows empty boxes.
void writeCheckList(const AssetTree& tree) {
    Canvas c(listW, listH);
    cairo_t* cr = c.cr();
    cartoon(cr, [](cairo_t* p) { roundedRect(p, 6, 30, listW - 12, listH - 36, 40); },
            palette::panel, {.outlineWidth = 5, .outline = palette::panelEdge.tint(-0.3)});
    cartoon(
        cr, [](cairo_t* p) { roundedRect(p, 150, 6, 150, 50, 18); }, palette::buttonTeal);
    label(cr, "To do", 225, 31, 26, palette::white, palette::outline);
    for (int col = 0; col < 2; ++col) {
        for (int row = 0; row < 6; ++row) {
            const int task = col * 6 + row + 1;
            const double boxX = markX[col];
            // The table holds lower edges measured upwards, the canvas wants upper edges measured
            // downwards. For the first row that is 600 - (465 + 56) = 79, for the last 600 - (65 +
            // 56) = 479.
            const double boxTop = listH - (markY[row] + markSize); // y-down
            cartoon(cr, [&](cairo_t* p) { roundedRect(p, boxX, boxTop, markSize, markSize, 12); },
                    palette::white, {.outlineWidth = 3});
            // Every row shows the tool that does its task, as the child finds it in the box.
            drawToolPicture(cr, std::to_string(task), Box{boxX - 96, boxTop - 6, 88, 68});
        }
    }
    tree.png("spa/toolbox/list/list1.png", c);

    Canvas mark(markSize, markSize);
    // The dark tick goes first, larger and 2 to the right and down; the green one at nine tenths
    // covers most of it and leaves a dark edge showing.
    pictogram::check(mark.cr(), markSize / 2.0 + 2, markSize / 2.0 + 2, markSize, palette::outline);
    pictogram::check(mark.cr(), markSize / 2.0, markSize / 2.0, markSize * 0.9,
                     palette::buttonGreen);
    tree.png("spa/toolbox/list/1-bk.png", mark);

    Canvas tick(90, 90);
    cartoon(
        tick.cr(), [](cairo_t* p) { circle(p, 45, 45, 38); }, palette::buttonGreen);
    pictogram::check(tick.cr(), 45, 45, 56, palette::white);
    tree.png("spa/toolbox/list/2-bk.png", tick);
}

void writeProgressBar(const AssetTree& tree) {
    // The bar fills from the bottom up inside the background, corner on corner, same size.
    constexpr int w = 56, h = 230;
    Canvas bg(w, h);
    cartoon(bg.cr(), [](cairo_t* p) { roundedRect(p, 4, 4, w - 8, h - 8, 24); }, palette::white,
            {.outlineWidth = 4});
    tree.png("spa/ProgressBarBg.png", bg);
    Canvas bar(w, h);
    // The gradient runs from the bottom edge (offset 0, green) to the top (offset 1, yellow), as y
    // counts downwards here.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, h, 0, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, palette::buttonGreen.r, palette::buttonGreen.g,
                                     palette::buttonGreen.b);
    cairo_pattern_add_color_stop_rgb(g, 1, palette::buttonYellow.r, palette::buttonYellow.g,
                                     palette::buttonYellow.b);
    // The bar is inset by 10 and its background by 4, so its corner radius is 6 less as well, 18
    // against 24, and the gap keeps one width round the corners.
    roundedRect(bar.cr(), 10, 10, w - 20, h - 20, 18);
    cairo_set_source(bar.cr(), g);
    cairo_fill(bar.cr());
    // The context holds its own reference to the pattern from cairo_set_source, so this gives up
    // only the one made here.
    cairo_pattern_destroy(g);
    tree.png("spa/ProgressBar.png", bar);
}

void writeStoryBoards(const AssetTree& tree) {
    // The car as it arrives: covered in mud and leaves, looking sorry for itself.
    for (const CarLayout& car : cars) {
        constexpr int w = 720, h = 600;
        Canvas c(w, h);
        cairo_t* cr = c.cr();
        cartoon(cr, [](cairo_t* p) { roundedRect(p, 6, 6, w - 12, h - 12, 46); }, palette::white,
                {.outlineWidth = 5});
        // The clip and the scale serve the scenery alone. Without the matching restore, the car
        // and the words would be cut to the window and stretched with it.
        cairo_save(cr);
        roundedRect(cr, 30, 30, w - 60, h - 60, 30);
        cairo_clip(cr);
        cairo_translate(cr, 30, 30);
        // The two factors differ, 660 / 960 = 0.6875 across and 540 / 640 = 0.84375 down, so the
        // scene is squeezed sideways to fill the window. The mud puddle is drawn in the same 960
        // by 640 units.
        cairo_scale(cr, (w - 60) / 960.0, (h - 60) / 640.0);
        scenery::forestStream(cr, 960, 640);
        cartoon(cr, [](cairo_t* p) { ellipse(p, 480, 560, 380, 60); }, palette::mud,
                {.highlight = false});
        cairo_restore(cr);
        // Everything inside this function is in the car's own y-up units, so the dirt keeps its
        // place on the body whatever size the car is.
        drawInto(cr, {100, 120, 520, 420}, car::wholeCarBox(car), [&](cairo_t* p) {
            car::wholeCar(p, car, car::Face::Dislike);
            for (const char* layer : {"mud", "leaves"}) {
                // Each car and layer gets its own seed: car 1 uses 4 for mud and 5 for leaves, car
                // 2 uses 7 and 8. The mud layer comes first, so leaves lie on top of it.
                Rng rng(car.number * 3 + (layer[0] == 'm' ? 1 : 2));
                for (int k = 0; k < 7; ++k) {
                    // The place is picked before the path function is built, so the path stays the
                    // same however often it is run.
                    const double x = rng.range(car.body.x + 60, car.body.x + car.body.w - 60);
                    const double y = rng.range(car.body.y + 60, car.body.y + car.body.h - 40);
                    cartoon(p,
                            [&](cairo_t* q) {
                                layer[0] == 'm' ? blobShape(q, x, y, 24, 5, 0.22, k)
                                                : ellipse(q, x, y, 26, 13);
                            },
                            layer[0] == 'm' ? palette::mud : palette::leaf, {.outlineWidth = 3});
                }
            }
        });
        label(cr, "Oh no, so dirty!", w / 2.0, 90, 46, palette::buttonOrange, palette::outline);
        tree.png("spa/storyboard/" + std::to_string(car.number) + ".png", c);
    }
}

void writeMudSplash(const AssetTree& tree) {
    for (int k = 1; k <= 3; ++k) {
        // Drawn at the size the spa shows it (four fifths of the layout below), so the picture in
        // memory is no bigger than what it puts on the screen.
        Canvas c(416, 416);
        // The layout below is 520 units wide and 520 * 0.8 = 416, the canvas size; 260 is
        // therefore the middle. Changing the scale means changing the canvas with it.
        cairo_scale(c.cr(), 0.8, 0.8);
        Rng rng(k * 31);
        cartoon(c.cr(), [&](cairo_t* p) { blobShape(p, 260, 260, 170, 7, 0.18, k); }, palette::mud,
                {.outlineWidth = 5, .outline = palette::mudDark});
        for (int d = 0; d < 8; ++d) {
            const double a = rng.range(0, 6.28);
            const double r = rng.range(200, 240);
            cartoon(c.cr(),
                    [&](cairo_t* p) {
                        circle(p, 260 + std::cos(a) * r, 260 + std::sin(a) * r, rng.range(12, 24));
                    },
                    palette::mud, {.outlineWidth = 3, .outline = palette::mudDark});
        }
        tree.png("spa/start page mud/" + std::to_string(k) + ".png", c);
    }
}

// Draws one pair of pajamas filling w by h, y down. `item` counts from 1; 0 would give a negative
// index into the colours.
void pajama(cairo_t* cr, int item, double w, double h) {
    const Color colours[] = {palette::buttonPink,   palette::buttonBlue,   palette::buttonGreen,
                             palette::buttonYellow, palette::buttonPurple, palette::buttonOrange,
                             palette::buttonTeal,   palette::buttonRed};
    // Items past the eighth start the colours again: 9 would be pink like 1.
    const Color c = colours[(item - 1) % 8];
    cartoon(
        cr,
        [&](cairo_t* p) {
            cairo_move_to(p, w * 0.3, 10);
            cairo_line_to(p, w * 0.7, 10);
            cairo_line_to(p, w - 6, h * 0.3);
            cairo_line_to(p, w * 0.82, h * 0.42);
            cairo_line_to(p, w * 0.74, h * 0.34);
            cairo_line_to(p, w * 0.74, h - 8);
            cairo_line_to(p, w * 0.26, h - 8);
            cairo_line_to(p, w * 0.26, h * 0.34);
            cairo_line_to(p, w * 0.18, h * 0.42);
            cairo_line_to(p, 6, h * 0.3);
            cairo_close_path(p);
        },
        c);
    // The stars go down the middle in steps of 0.18 of the height: at 130 high they sit at about
    // 45, 69 and 92.
    for (int k = 0; k < 3; ++k) {
        flat(
            cr, [&](cairo_t* p) { star(p, w * 0.5, h * 0.35 + k * h * 0.18, 8, 3.5, 5); },
            palette::white);
    }
}

// Colour and number of dots together tell the caps apart: four colours times three dot counts make
// twelve different pictures. `item` counts from 1 here too.
void showerCap(cairo_t* cr, int item, double w, double h) {
    const Color colours[] = {palette::buttonPink, palette::buttonBlue, palette::buttonGreen,
                             palette::buttonYellow};
    const Color c = colours[(item - 1) % 4];
    cartoon(
        cr,
        [&](cairo_t* p) {
            cairo_move_to(p, 8, h * 0.7);
            // The control points lie at y 0 but the curve reaches only three quarters of the way
            // to them: at a height of 90 the dome starts at 63 and tops out near 16.
            cairo_curve_to(p, 8, 0, w - 8, 0, w - 8, h * 0.7);
            cairo_close_path(p);
        },
        c);
    stroke(
        cr,
        [&](cairo_t* p) {
            cairo_move_to(p, 8, h * 0.7);
            // Odd points dip by 8 and even ones return to the brim, so the trim ends level at the
            // right-hand corner after eight steps.
            for (int k = 1; k <= 8; ++k) {
                cairo_line_to(p, 8 + k * (w - 16) / 8, h * 0.7 + (k % 2 ? 8 : 0));
            }
        },
        palette::white, 6);
    // Integer division puts items 1 to 4 at one dot, 5 to 8 at two and 9 to 12 at three. The row
    // is centred: two dots sit at 0.39 and 0.61 of the width.
    const int dots = 1 + (item - 1) / 4;
    for (int k = 0; k < dots; ++k) {
        flat(
            cr,
            [&](cairo_t* p) { circle(p, w * (0.5 + (k - (dots - 1) / 2.0) * 0.22), h * 0.4, 8); },
            palette::white);
    }
}

void writePickers(const AssetTree& tree) {
    for (const char* kind : {"pajamas", "shower cap"}) {
        Canvas bg(520, 660);
        cartoon(bg.cr(), [](cairo_t* p) { roundedRect(p, 6, 6, 508, 648, 40); }, palette::panel,
                {.outline = palette::panelEdge.tint(-0.3)});
        tree.png(std::string("spa/toolbox/selectItem/") + kind + "/bg.png", bg);
    }
    for (int i = 1; i <= 8; ++i) {
        Canvas c(110, 130);
        pajama(c.cr(), i, 110, 130);
        tree.png("spa/toolbox/selectItem/pajamas/" + std::to_string(i) + ".png", c);
    }
    // Twelve is as many as showerCap() can tell apart; a thirteenth would repeat the colour of the
    // first with a fourth dot, wider than the row is laid out for.
    for (int i = 1; i <= 12; ++i) {
        Canvas c(100, 90);
        showerCap(c.cr(), i, 100, 90);
        tree.png("spa/toolbox/selectItem/shower cap/" + std::to_string(i) + ".png", c);
    }
}

} // namespace

// The five writers share only the tree and write to different names, so their order is free.
void writeSpaPanels(const AssetTree& tree) {
    writeCheckList(tree);
    writeProgressBar(tree);
    writeStoryBoards(tree);
    writeMudSplash(tree);
    writePickers(tree);
}

} // namespace assetgen
