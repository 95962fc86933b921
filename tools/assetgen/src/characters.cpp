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

constexpr Box carView{140, 70, 720, 680};

// Pose letters: a smiling, b laughing and leaning back, c blinking, d a cheeky lean forward.
Canvas pose(const CarLayout& car, char letter) {
    Canvas c(300, 260);
    const double tilt = letter == 'b' ? -0.06 : (letter == 'd' ? 0.06 : 0.0);
    const car::Face face = letter == 'b' ? car::Face::Laugh : car::Face::Smile;
    cairo_t* cr = c.cr();
    cairo_translate(cr, 150, 130);
    cairo_rotate(cr, tilt);
    cairo_translate(cr, -150, -130);
    drawInto(cr, {0.0, letter == 'c' ? 14.0 : 0.0, 300.0, letter == 'c' ? 246.0 : 260.0}, carView,
             [&](cairo_t* p) {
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

    Canvas ribbon(520, 110);
    cartoon(
        ribbon.cr(),
        [](cairo_t* p) {
            cairo_move_to(p, 6, 20);
            cairo_line_to(p, 514, 20);
            cairo_line_to(p, 490, 58);
            cairo_line_to(p, 514, 96);
            cairo_line_to(p, 6, 96);
            cairo_line_to(p, 30, 58);
            cairo_close_path(p);
        },
        palette::buttonRed);
    tree.png("characters/role/5a.png", ribbon);
    Canvas words(480, 90);
    label(words.cr(), "Pick your car!", 240, 45, 50, palette::white, palette::outline);
    tree.png("characters/role/5.png", words);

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
