// The car selection and scene selection art: the role sheet of car poses, the flower marks,
// the title and the pictures of the spa settings and the dress-up.
#include "car_parts.hpp"
#include "families.hpp"
#include "pictograms.hpp"
#include "scenery.hpp"
#include "sheet.hpp"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// Pose letters: a smiling, b laughing and leaning back, c blinking, d a cheeky lean forward.
Canvas pose(const CarLayout& car, char letter) {
    Canvas c(300, 210);
    const double tilt = letter == 'b' ? -0.06 : (letter == 'd' ? 0.06 : 0.0);
    const car::Face face = letter == 'b' ? car::Face::Laugh : car::Face::Smile;
    cairo_t* cr = c.cr();
    cairo_translate(cr, 150, 90);
    cairo_rotate(cr, tilt);
    cairo_translate(cr, -150, -90);
    // The bottom of the picture stays free for the row of flower marks.
    const Box area = letter == 'c' ? Box{0, 14, 300, 158} : Box{0, 0, 300, 172};
    drawInto(cr, area, car::wholeCarBox(car), [&](cairo_t* p) {
        car::wholeCar(p, car, face);
        if (letter == 'c') {
            Canvas lids(car.eyes);
            car::closedEyes(lids.cr(), car);
            car::placePicture(p, lids, car.eyes);
        }
    });
    return c;
}

Canvas flower(const Color& petals) {
    Canvas c(32, 32);
    for (int k = 0; k < 5; ++k) {
        const double a = k * 1.2566 - 1.5708;
        cartoon(c.cr(),
                [&](cairo_t* p) { circle(p, 16 + std::cos(a) * 8, 16 + std::sin(a) * 8, 6.5); },
                petals, {.outlineWidth = 1.5, .highlight = false});
    }
    cartoon(c.cr(), [](cairo_t* p) { circle(p, 16, 16, 5); }, palette::gold, {.outlineWidth = 1.5});
    return c;
}

Canvas thumbnail(int w, int h, bool pressed,
                 const std::function<void(cairo_t*, double, double)>& scene) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const Color rim = pressed ? palette::gold : palette::white;
    cartoon(cr, [&](cairo_t* p) { roundedRect(p, 4, 4, w - 8, h - 8, 30); }, rim,
            {.outlineWidth = 4});
    cairo_save(cr);
    roundedRect(cr, 16, 16, w - 32, h - 32, 22);
    cairo_clip(cr);
    cairo_translate(cr, 16, 16);
    cairo_scale(cr, (w - 32) / 960.0, (h - 32) / 640.0);
    scene(cr, 960, 640);
    cairo_restore(cr);
    stroke(
        cr, [&](cairo_t* p) { roundedRect(p, 16, 16, w - 32, h - 32, 22); }, palette::outline, 4);
    if (pressed) {
        flat(
            cr, [&](cairo_t* p) { roundedRect(p, 16, 16, w - 32, h - 32, 22); },
            palette::white.withAlpha(0.25));
    }
    return c;
}

void writeRoles(const AssetTree& tree) {
    std::vector<Frame> frames;
    for (const CarLayout& car : cars) {
        for (const char letter : {'a', 'b', 'c', 'd'}) {
            frames.push_back({std::to_string(car.number) + letter + ".png", pose(car, letter)});
        }
    }
    writeSheet(tree, "characters/role/roles.plist", "characters/role/roles.png", frames);

    // The title: a ribbon with the words, and a sprinkle of stars above it. The game stands the
    // stars' picture 56 units above the ribbon's corner (66 and 47 on the other devices), so
    // the ribbon keeps to the lower part of its picture and the stars to the upper part of
    // theirs, and the stars show whole over the ribbon's top edge.
    Canvas words(480, 90);
    cartoon(
        words.cr(),
        [](cairo_t* p) {
            cairo_move_to(p, 6, 30);
            cairo_line_to(p, 474, 30);
            cairo_line_to(p, 450, 58);
            cairo_line_to(p, 474, 86);
            cairo_line_to(p, 6, 86);
            cairo_line_to(p, 30, 58);
            cairo_close_path(p);
        },
        palette::buttonRed);
    label(words.cr(), "Pick your car!", 240, 58, 38, palette::white, palette::outline);
    tree.png("characters/role/5.png", words);
    Canvas stars(300, 50);
    for (int k = 0; k < 5; ++k) {
        cartoon(stars.cr(), [&](cairo_t* p) { star(p, 30 + k * 60, 22, 18 - (k % 2) * 5, 7, 5); },
                palette::gold, {.outlineWidth = 2.5});
    }
    tree.png("characters/role/5a.png", stars);

    tree.png("characters/role/flower/0.png", flower(palette::flowerGrey));
    const std::array<Color, 5> kinds{palette::buttonTeal, palette::buttonYellow, palette::grass,
                                     palette::buttonOrange, palette::flowerPetal};
    for (int k = 1; k <= 5; ++k) {
        tree.png("characters/role/flower/" + std::to_string(k) + ".png", flower(kinds[k - 1]));
    }
    Canvas mark(60, 60);
    cartoon(
        mark.cr(), [](cairo_t* p) { circle(p, 30, 30, 24); }, palette::buttonGreen);
    pictogram::check(mark.cr(), 30, 30, 34, palette::white);
    tree.png("characters/4.png", mark);
}

void writeSceneChoices(const AssetTree& tree) {
    const std::function<void(cairo_t*, double, double)> spas[] = {
        scenery::spaGarage, scenery::beachWash, scenery::forestStream, scenery::cityRooftop};
    for (int s = 1; s <= 4; ++s) {
        for (const bool pressed : {false, true}) {
            tree.png("characters/scene/" + std::to_string(s) + (pressed ? "b" : "a") + ".png",
                     thumbnail(270, 230, pressed, spas[s - 1]));
        }
    }
    for (const bool pressed : {false, true}) {
        Canvas c = thumbnail(280, 190, pressed, scenery::stage);
        label(c.cr(), "Dress up!", 140, 95, 40, palette::white, palette::outline);
        tree.png(std::string("characters/scene/dress up") + (pressed ? "2" : "1") + ".png", c);
    }
}

} // namespace

void writeCharacters(const AssetTree& tree) {
    writeRoles(tree);
    writeSceneChoices(tree);
}

} // namespace assetgen
