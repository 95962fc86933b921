// The game's own icon, as the desktop shows it in menus, docks and the window's title bar: the
// round red bubble car smiling on a blue rounded-square card, at each size the desktop asks
// for, so no size is a blurred copy of another.
#include "car_assets.hpp"
#include "car_parts.hpp"
#include "families.hpp"
#include "palette.hpp"

#include <string>

namespace assetgen {

void writeAppIcons(const AssetTree& tree) {
    for (int size : appIconSizes) {
        tree.png("icons/app-" + std::to_string(size) + ".png",
                 iconCard(
                     size, car::wholeCarBox(cars[0]),
                     [](cairo_t* cr) { car::wholeCar(cr, cars[0], car::Face::Smile); },
                     palette::buttonBlue));
    }
}

} // namespace assetgen
