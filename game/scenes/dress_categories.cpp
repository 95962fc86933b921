/*
 * Expands a fixed table of picture patterns and part tags into the rows the dress-up panel works
 * from. The car number is filled in here, while the item's "%s" stays open until a row is used.
 * Nothing is kept between calls, and the model is passed on as a weak pointer, so a row does not
 * keep it alive.
 */
#include "game/scenes/dress_categories.h"

#include "game/scenes/dress_model.h"
#include "shared/game_numbers.h"

#include <string>

namespace dress_categories {

namespace {

struct Category {
    const char* icon; // "%d" for the car where the icons differ by car, "%s" for the item
    const char* worn;
    int partTag;
    bool toggle;
};

// The array has room for exactly count rows. A missing row would be zero-filled, and forCar would
// then build a string from a null pattern.
const Category table[count] = {
    {"dress/icons/car%d/wheels/1/%s.png", "model/car%d/dressup/wheels/1/%s.png",
     dress_model::tagFrontWheel, false},
    {"dress/icons/car%d/chartlet/%s.png", "model/car%d/dressup/chartlet/%s.png",
     dress_model::tagSticker, true},
    {"dress/icons/hat/%s.png", "model/car%d/dressup/hat/%s.png", dress_model::tagHat, true},
    {"dress/icons/car%d/glasses/%s.png", "model/car%d/dressup/glasses/%s.png",
     dress_model::tagGlasses, true},
    {"dress/icons/neck decoration/%s.png", "model/car%d/dressup/neck decoration/%s.png",
     dress_model::tagNeck, true},
    {"dress/icons/beside the car decoration/%s.png",
     "model/car%d/dressup/beside the car decoration/%s.png", dress_model::tagFirstDecoration, true},
};

// The pattern with the car number in place of "%d"; the item's "%s" stays.
std::string forCar(const char* pattern, int car) {
    // Car 3 turns "dress/icons/car%d/glasses/%s.png" into "dress/icons/car3/glasses/%s.png". Only
    // the first "%d" is replaced, and a pattern without one, such as the hat icons, comes back
    // unchanged.
    std::string out = pattern;
    if (const size_t at = out.find("%d"); at != std::string::npos)
        out.replace(at, 2, std::to_string(car));
    return out;
}

} // namespace

std::vector<DressCategoryRow> rows(int car, const std::weak_ptr<eng::Node>& model) {
    std::vector<DressCategoryRow> list;
    for (const Category& c : table)
        list.push_back({.iconPattern = forCar(c.icon, car),
                        .firstItem = 1,
                        .lastItem = shared::dressItemsPerCategory,
                        .wornPattern = forCar(c.worn, car),
                        .partTag = c.partTag,
                        .model = model,
                        .toggle = c.toggle,
                        .selected = 1});
    return list;
}

} // namespace dress_categories
