// The dress-up pieces worn by each car and their icons in the panel.
#include "car_assets.hpp"

#include "car_parts.hpp"
#include "dress_items.hpp"

#include <functional>
#include <string>

namespace assetgen {

namespace {
constexpr int iconSize = 110;
const Color iconCardColor = palette::panel;
} // namespace

// The six category tabs (wheels, stickers, hats, glasses, neck decorations, decorations beside
// the car) and the frame that lights up the chosen one.
void writeTabs(const AssetTree& tree) {
    // The tabs draw on the first car's layout and on the first beside-the-car box, so one set of
    // six serves whichever car is being dressed.
    const CarLayout& car = cars[0];
    const Box& side = dress::besideBoxes[0];
    // Each row pairs a region in car coordinates with the routine that paints there, so iconCard
    // can frame exactly that region. The lambdas capture by reference, which holds because they
    // are called before this function returns.
    const struct {
        Box source;
        std::function<void(cairo_t*)> draw;
        Color card;
    } tabs[] = {
        {car.tyre1, [&](cairo_t* cr) { car::wheel(cr, car.tyre1, 2, 0); }, palette::buttonBlue},
        {car.sticker, [&](cairo_t* cr) { dress::sticker(cr, car.sticker, 1); },
         palette::buttonPink},
        {car.hat, [&](cairo_t* cr) { dress::hat(cr, car.hat, 1); }, palette::buttonYellow},
        {car.eyes, [&](cairo_t* cr) { dress::glasses(cr, car, 2); }, palette::buttonGreen},
        {car.neck, [&](cairo_t* cr) { dress::neck(cr, car.neck, 1); }, palette::buttonTeal},
        {side, [&](cairo_t* cr) { dress::beside(cr, side, 1); }, palette::buttonOrange},
    };
    constexpr int size = 96;
    // The bound must match the number of rows in tabs. File names count from 1, so row 0 gives
    // 1a.png and 1b.png.
    for (int k = 0; k < 6; ++k) {
        tree.png("dress/" + std::to_string(k + 1) + "a.png",
                 iconCard(size, tabs[k].source, tabs[k].draw, tabs[k].card.tint(0.55)));
        // The frame does not depend on k. Its path is inset by 4, half the 8-unit gold stroke, so
        // the gold reaches the picture's edge without being cut off. The 3-unit white line drawn
        // over it leaves 2.5 units of gold on either side.
        Canvas glow(size, size);
        stroke(
            glow.cr(), [](cairo_t* p) { roundedRect(p, 4, 4, size - 8, size - 8, size * 0.2); },
            palette::gold, 8);
        stroke(
            glow.cr(), [](cairo_t* p) { roundedRect(p, 4, 4, size - 8, size - 8, size * 0.2); },
            palette::white, 3);
        tree.png("dress/" + std::to_string(k + 1) + "b.png", glow);
    }
}

// For each item number this writes worn layers and panel icons with the same drawing routines, so
// an icon matches what appears on the car. Wheels get only an icon here.
void writeDressUp(const AssetTree& tree) {
    writeTabs(tree);
    // The canvas covers just the item's box, yet draw still works in car coordinates.
    const auto worn = [&](const std::string& name, const Box& area, const PathFn& draw) {
        Canvas c(area);
        draw(c.cr());
        tree.png(name, c);
    };
    const auto icon = [&](const std::string& name, const Box& area, const PathFn& draw) {
        tree.png(name, iconCard(iconSize, area, draw, iconCardColor));
    };
    // Item numbers start at 1 for both file names and drawing routines, while besideBoxes is
    // indexed from 0: item 1 uses box 0. The table therefore needs at least itemsPerCategory
    // boxes.
    for (int i = 1; i <= dress::itemsPerCategory; ++i) {
        const std::string n = std::to_string(i) + ".png";
        for (const CarLayout& car : cars) {
            const std::string model = "model/car" + std::to_string(car.number) + "/dressup/";
            const std::string icons = "dress/icons/car" + std::to_string(car.number) + "/";
            worn(model + "hat/" + n, car.hat, [&](cairo_t* cr) { dress::hat(cr, car.hat, i); });
            worn(model + "glasses/" + n, car.eyes,
                 [&](cairo_t* cr) { dress::glasses(cr, car, i); });
            worn(model + "neck decoration/" + n, car.neck,
                 [&](cairo_t* cr) { dress::neck(cr, car.neck, i); });
            worn(model + "chartlet/" + n, car.sticker,
                 [&](cairo_t* cr) { dress::sticker(cr, car.sticker, i); });
            // The box is chosen by item, not by car, so an item takes the same place beside each
            // car.
            const Box& side = dress::besideBoxes[i - 1];
            worn(model + "beside the car decoration/" + n, side,
                 [&](cairo_t* cr) { dress::beside(cr, side, i); });
            icon(icons + "wheels/1/" + n, car.tyre1,
                 [&](cairo_t* cr) { car::wheel(cr, car.tyre1, i, 0); });
            icon(icons + "chartlet/" + n, car.sticker,
                 [&](cairo_t* cr) { dress::sticker(cr, car.sticker, i); });
            icon(icons + "glasses/" + n, car.eyes,
                 [&](cairo_t* cr) { dress::glasses(cr, car, i); });
        }
        // These three icon folders carry no car number, so their icons are written once per item,
        // outside the car loop, with the first car as the model.
        const CarLayout& first = cars[0];
        icon("dress/icons/hat/" + n, first.hat, [&](cairo_t* cr) { dress::hat(cr, first.hat, i); });
        icon("dress/icons/neck decoration/" + n, first.neck,
             [&](cairo_t* cr) { dress::neck(cr, first.neck, i); });
        const Box& side = dress::besideBoxes[i - 1];
        icon("dress/icons/beside the car decoration/" + n, side,
             [&](cairo_t* cr) { dress::beside(cr, side, i); });
    }
}

} // namespace assetgen
