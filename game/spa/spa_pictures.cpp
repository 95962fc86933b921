/*
 * Gathers the picture names for one car and setting into a single flat list. The background, car
 * parts, scratch rows, tins, leaves and tyre steps come from the content tables, the rest from the
 * menu and a short fixed list.
 */
#include "game/spa/spa_pictures.h"

#include "game/content/spa_model_table.h"
#include "game/content/spa_setup.h"
#include "game/menus/config_menu.h"

namespace spa_pictures {

std::vector<std::string> forVisit(int car, int spa) {
    std::vector<std::string> names = {spa_setup::values(car, spa).background};
    for (const spa_model::Part& part : spa_model::modelParts(car))
        names.push_back(part.image);
    for (const spa_model::ScratchDataRow& row : spa_model::aCarScratchData(car))
        names.push_back(row.image);
    // Tins add one name per item, counted from 1 up to and including cout, while the leaves add a
    // single name for the whole set.
    const spa_model::ItemSet tins = spa_model::tinSet(car);
    for (int item = 1; item <= tins.cout; ++item)
        names.push_back(spa_model::itemName(tins.image, item));
    names.push_back(spa_model::leafSet(car).image);
    for (int tyre = 1; tyre <= 2; ++tyre)
        for (const std::string& step : spa_model::tyreSteps(car, tyre))
            names.push_back(step);
    // The menu, the brushes, the story card's close button and the particles' pictures, as
    // their particle files name them.
    for (std::string& name : config_menu::pictures())
        names.push_back(std::move(name));
    for (const char* name :
         {"dot-large.png", "dot-medium.png", "menu/close-small.png", "particles/bubble.png",
          "particles/star.png", "particles/drop.png", "particles/heart.png"})
        names.push_back(name);
    // The names stand in the order they were gathered, and a picture named by two tables is listed
    // twice.
    return names;
}

} // namespace spa_pictures
