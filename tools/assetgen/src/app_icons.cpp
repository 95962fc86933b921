// The game's own icon, as the desktop shows it in menus, docks and the window's title bar: the
// round red bubble car smiling on a blue rounded-square card, at each size the desktop asks
// for, so no size is a blurred copy of another, and as a scalable SVG drawn by the same code.
#include "car_assets.hpp"
#include "car_parts.hpp"
#include "families.hpp"
#include "palette.hpp"

#include <string>

namespace assetgen {

void writeAppIcons(const AssetTree& tree) {
    const auto car = [](cairo_t* cr) { car::wholeCar(cr, cars[0], car::Face::Smile); };
    for (int size : appIconSizes) {
        tree.png("icons/app-" + std::to_string(size) + ".png",
                 iconCard(size, car::wholeCarBox(cars[0]), car, palette::buttonBlue));
    }
    // The same drawing as paths, for the desktops that draw icons at any size.
    const auto carPaths = [](cairo_t* cr) { car::wholeCar(cr, cars[0], car::Face::Smile, true); };
    tree.svg("icons/app.svg", 256, 256, [&carPaths](cairo_t* cr) {
        drawIconCard(cr, 256, car::wholeCarBox(cars[0]), carPaths, palette::buttonBlue);
    });
}

} // namespace assetgen
