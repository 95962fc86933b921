// The dress-up pieces worn by each car and their icons in the panel.
#include "car_assets.hpp"

#include "car_parts.hpp"
#include "dress_items.hpp"

#include <string>

namespace assetgen {

namespace {
constexpr int iconSize = 110;
const Color iconCardColor = palette::panel;
} // namespace

void writeDressUp(const AssetTree& tree) {
    const auto worn = [&](const std::string& name, const Box& area, const PathFn& draw) {
        Canvas c(area);
        draw(c.cr());
        tree.png(name, c);
    };
    const auto icon = [&](const std::string& name, const Box& area, const PathFn& draw) {
        tree.png(name, iconCard(iconSize, area, draw, iconCardColor));
    };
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
