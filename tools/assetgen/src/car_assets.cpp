/*
 * Draws the picture files of each car and the square cards that show a piece as an icon. A car's
 * parts are drawn in one y-up scene, each cut out by its own box from the car's layout, so they
 * fit together again when placed by those boxes. Leaves are gathered into a sheet, while the other
 * pieces become files of their own. An icon card first draws its piece on a probe canvas to find
 * its painted extent, then draws it again to fill the card.
 */
#include "car_assets.hpp"

#include "car_parts.hpp"
#include "families.hpp"
#include "sheet.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// The canvas covers `area` of the car's scene, so `draw` uses the same coordinates for every part
// and whatever falls outside the box is cut off.
void picture(const AssetTree& tree, const std::string& name, const Box& area,
             const std::function<void(cairo_t*)>& draw) {
    Canvas c(area);
    draw(c.cr());
    tree.png(name, c);
}

Canvas leaf(int item) {
    Canvas c(64, 52);
    cairo_t* cr = c.cr();
    // Colour and tilt both follow from the item number: item 1 is green and turned by -0.25
    // radians, item 2 is autumn-coloured and level, item 3 is green again at 0.25.
    const Color colour = item % 2 == 0 ? palette::leafAutumn : palette::leaf;
    // The origin moves to the middle of the canvas before the turn, so the leaf rotates about its
    // own centre and the vein drawn later turns with it.
    cairo_translate(cr, 32, 26);
    cairo_rotate(cr, -0.5 + 0.25 * item);
    cartoon(cr,
            [](cairo_t* p) {
                cairo_move_to(p, -26, 0);
                cairo_curve_to(p, -10, -22, 14, -20, 26, 0);
                cairo_curve_to(p, 14, 20, -10, 22, -26, 0);
                cairo_close_path(p);
            },
            colour, {.outlineWidth = 3});
    stroke(
        cr,
        [](cairo_t* p) {
            cairo_move_to(p, -26, 0);
            cairo_line_to(p, 22, 0);
        },
        colour.tint(-0.35), 2.5);
    return c;
}

// A drink can dropped on the car: a ribbed metal cylinder with its label, its rim and the
// ring of its pull tab on top, and a dent, because it is litter.
Canvas tin(int item) {
    Canvas c(50, 62);
    cairo_t* cr = c.cr();
    const Color colours[] = {palette::buttonRed, palette::buttonBlue, palette::buttonGreen,
                             palette::buttonOrange, palette::buttonPurple};
    // Items count from 1 and the five colours repeat, so items 1 and 6 are both red.
    const Color& label = colours[(item - 1) % 5];
    cartoon(cr,
            [](cairo_t* p) {
                // The top edge is a plain straight line at y = 12, because the lid's ellipse is
                // drawn over it later with the same span, 9..41.
                cairo_move_to(p, 9, 12);
                cairo_line_to(p, 9, 53);
                cairo_curve_to(p, 9, 60, 41, 60, 41, 53);
                cairo_line_to(p, 41, 12);
                cairo_close_path(p);
            },
            palette::tin, {.outlineWidth = 3});
    flat(
        cr,
        [](cairo_t* p) {
            // The label stays 1.5 units inside the can's sides, half the outline width of 3, so it
            // does not paint over the outline.
            cairo_move_to(p, 10.5, 24);
            cairo_curve_to(p, 10.5, 27, 39.5, 27, 39.5, 24);
            cairo_line_to(p, 39.5, 42);
            cairo_curve_to(p, 39.5, 45, 10.5, 45, 10.5, 42);
            cairo_close_path(p);
        },
        label);
    // The ribs at the neck and the foot of the can.
    for (double y : {17.0, 20.5, 48.5}) {
        stroke(
            cr,
            [y](cairo_t* p) {
                cairo_move_to(p, 10.5, y);
                cairo_curve_to(p, 10.5, y + 3, 39.5, y + 3, 39.5, y);
            },
            palette::tin.tint(-0.35), 1.5);
    }
    cartoon(cr, [](cairo_t* p) { ellipse(p, 25, 12, 16, 5); }, palette::tin.tint(0.35),
            {.outlineWidth = 2.5, .highlight = false});
    stroke(
        cr, [](cairo_t* p) { ellipse(p, 25, 12, 11.5, 3); }, palette::tin.tint(-0.3), 1.5);
    // The pull tab's ring.
    stroke(
        cr, [](cairo_t* p) { ellipse(p, 29, 11.5, 4, 2); }, palette::outline, 1.8);
    // A dent in the label.
    stroke(
        cr,
        [](cairo_t* p) {
            cairo_move_to(p, 30, 30);
            cairo_curve_to(p, 34, 33, 34, 37, 31, 40);
        },
        palette::outline.withAlpha(0.7), 2);
    return c;
}

void writeCar(const AssetTree& tree, const CarLayout& car) {
    using car::Face;
    const std::string dir = "model/car" + std::to_string(car.number) + "/";
    picture(tree, dir + "car.png", car.body, [&](cairo_t* cr) { car::body(cr, car); });
    picture(tree, dir + "projection.png", car.shadow, [&](cairo_t* cr) { car::shadow(cr, car); });
    // The eye pictures all use the same box, so one can replace or cover another at the same
    // position without an offset.
    picture(tree, dir + "whites.png", car.eyes, [&](cairo_t* cr) { car::whites(cr, car); });
    picture(tree, dir + "pupilla.png", car.eyes, [&](cairo_t* cr) { car::pupils(cr, car); });
    picture(tree, dir + "with state.png", car.eyes, [&](cairo_t* cr) { car::redEyes(cr, car); });
    picture(tree, dir + "blink/2.png", car.eyes, [&](cairo_t* cr) { car::closedEyes(cr, car); });
    const struct {
        Face face;
        const char* mouth;
        const char* eyes;
    } faces[] = {{Face::Smile, "the default smile1.png", "the default smile2.png"},
                 {Face::Laugh, "laugh1.png", "laugh2.png"},
                 {Face::Dislike, "doesn't like expression1.png", "doesn't like expression2.png"}};
    for (const auto& f : faces) {
        picture(tree, dir + f.mouth, car.mouth,
                [&](cairo_t* cr) { car::faceMouth(cr, car, f.face); });
        picture(tree, dir + f.eyes, car.eyes, [&](cairo_t* cr) { car::faceEyes(cr, car, f.face); });
    }
    // The brow has a box of its own outside the car's layout, and cars of other kinds get no such
    // file.
    if (car.kind == BodyKind::Racer) {
        picture(tree, dir + "projecting brow.png", racerBrow,
                [&](cairo_t* cr) { car::brow(cr, car); });
    }
    for (int tyre = 1; tyre <= 2; ++tyre) {
        const Box& box = tyre == 1 ? car.tyre1 : car.tyre2;
        for (int step = 1; step <= 3; ++step) {
            // The last argument falls with the step: 1.0, 0.6, 0.2. It never reaches the 0 that
            // the dress-up wheels below are drawn with.
            picture(tree,
                    dir + "spa/no gas wheel/" + std::to_string(tyre) + "-" + std::to_string(step) +
                        ".png",
                    box, [&](cairo_t* cr) { car::wheel(cr, box, 1, 1.0 - (step - 1) * 0.4); });
        }
        for (int design = 1; design <= 4; ++design) {
            picture(tree,
                    dir + "dressup/wheels/" + std::to_string(tyre) + "/" + std::to_string(design) +
                        ".png",
                    box, [&](cairo_t* cr) { car::wheel(cr, box, design, 0); });
        }
    }
    // The third wheel comes in design 1 only, as a single file beside the folders of the other
    // two.
    picture(tree, dir + "dressup/wheels/3.png", car.tyre3,
            [&](cairo_t* cr) { car::wheel(cr, car.tyre3, 1, 0); });

    std::vector<Frame> leaves;
    // The leaves are held back until the loop ends, since the sheet needs them all at once; each
    // tin is written straight away.
    for (int i = 1; i <= shared::itemsOnCar; ++i) {
        leaves.push_back({std::to_string(i) + ".png", leaf(i)});
        tree.png(dir + "spa/tin/" + std::to_string(i) + ".png", tin(i));
    }
    writeSheet(tree, dir + "spa/leaf/leaflist.plist", dir + "spa/leaf/leaflist.png", leaves);
    writeCarDirt(tree, car);
}

} // namespace

namespace {
// Where `draw` actually paints within (and a good way around) `area`, in its y-up coordinates:
// a piece is often much smaller than the box the game places it in.
Box inkBounds(const Box& area, const std::function<void(cairo_t*)>& draw) {
    // Twice the size of the area with the same centre: an area of 100 x 60 at (0, 0) is probed
    // from (-50, -30) over 200 x 120. Ink further out than that is not seen.
    const Box around{area.x - area.w / 2, area.y - area.h / 2, area.w * 2, area.h * 2};
    Canvas probe(around);
    draw(probe.cr());
    cairo_surface_t* surface = probe.surface();
    // Cairo may still hold drawing back, so the surface has to be flushed before its memory is
    // read.
    cairo_surface_flush(surface);
    // The probe is scanned in its own pixels, which are finer than units on a denser screen.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int wide = cairo_image_surface_get_width(surface);
    const int high = cairo_image_surface_get_height(surface);
    // The bounds start inside out, so the first inked pixel sets all four, and x1 stays -1 if
    // there is none.
    int x0 = wide, y0 = high, x1 = -1, y1 = -1;
    for (int y = 0; y < high; ++y) {
        // Rows are found by the stride in bytes, which may be more than the width takes up. Each
        // pixel is one 32-bit value with alpha in its top byte.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < wide; ++x) {
            // Alpha of 8 or less out of 255 is ignored, so a faint fringe does not enlarge the
            // bounds.
            if ((row[x] >> 24) > 8) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    // With nothing painted there are no bounds to use, and the full area stands in for them.
    if (x1 < 0) {
        return area;
    }
    const double d = probe.density();
    // Rows count downwards while boxes measure upwards, so the lowest row y1 gives the box's y.
    // With the probe above at density 2, columns 100..299 and rows 60..179 give x = -50 + 50 = 0,
    // y = -30 + 120 - 90 = 0 and a size of 100 x 60.
    return {around.x + x0 / d, around.y + around.h - (y1 + 1) / d, (x1 - x0 + 1) / d,
            (y1 - y0 + 1) / d};
}
} // namespace

Canvas iconCard(int size, const Box& source, const std::function<void(cairo_t*)>& draw,
                const Color& card) {
    Canvas c(size, size);
    drawIconCard(c.cr(), size, source, draw, card);
    return c;
}

void drawIconCard(cairo_t* cr, int size, const Box& source,
                  const std::function<void(cairo_t*)>& draw, const Color& card) {
    cartoon(cr, [&](cairo_t* p) { roundedRect(p, 4, 4, size - 8, size - 8, size * 0.2); }, card,
            {.outlineWidth = 3});
    // The piece fills the card, whatever the size of the box it is worn in.
    const double inner = size * 0.74;
    // At size 256 the piece gets a square of 189.44 set in by 33.28. `draw` runs twice, once to be
    // measured and once for the card, so it must paint the same thing each time.
    drawInto(cr, {(size - inner) / 2, (size - inner) / 2, inner, inner}, inkBounds(source, draw),
             draw);
}

void writeCars(const AssetTree& tree) {
    for (const CarLayout& car : cars) {
        writeCar(tree, car);
    }
    writeDressUp(tree);
}

} // namespace assetgen
