#include "game/content/spa_toolbox_rows.h"

#include "shared/game_numbers.h"

namespace config_bench {

namespace {

// Both icons stand at the top of the column. The tools below them are staggered in two
// columns, overlapping a little, from top to bottom in row order; the tablet's column is the
// phones' one stretched into its taller toolbar.
constexpr eng::Vec2 iconPhone{39, 459}, iconTablet{46, 582};

eng::Vec2 tabletOf(eng::Vec2 phone) {
    return {14 + phone.x * 1.2f, 62 + phone.y * 1.12f};
}

ToolRow icon(const char* closed, const char* open) {
    return {.image = closed,
            .openStateImage = open,
            .tag = 1,
            .z = 2,
            .phone = iconPhone,
            .tablet = iconTablet,
            .toolOptions = {.canPickUp = false}};
}

// `tip` is the tool's number, which names its picture, its tip label and the point it works
// at.
ToolRow tool(int slot, eng::Vec2 phone, const char* image, const char* pickup, int tip,
             ToolOptions options) {
    options.canPickUp = true;
    const shared::Corner point = shared::toolTips.at(size_t(tip - 1));
    options.toolPointLocal = eng::Vec2{float(point.x), float(point.y)};
    return {.image = image,
            .pickupStateImage = pickup,
            .tag = slot,
            .tip = tip,
            .z = 3,
            .phone = phone,
            .tablet = tabletOf(phone),
            .toolOptions = options};
}

} // namespace

std::vector<ToolRow> toolbox1Rows() {
    std::vector<ToolRow> rows = {
        icon("spa/toolbox/toolbox1.png", "spa/toolbox/toolbox2.png"),
        tool(2, {10, 340}, "spa/toolbox/1a.png", "", 1, {}),
        tool(3, {105, 290}, "spa/toolbox/2a.png", "", 2, {}),
        tool(4, {10, 150}, "spa/toolbox/3a.png", "spa/toolbox/3b.png", 3,
             {.moveOnTouchAutoCenter = true}),
        tool(5, {90, 190}, "spa/toolbox/4a.png", "", 4, {}),
        tool(6, {120, 40}, "spa/toolbox/5b.png", "", 5, {.touchHitScaleX = 2, .touchHitScaleY = 2}),
        tool(7, {10, 10}, "spa/toolbox/6a.png", "", 6, {}),
    };
    // The eye-drop box: a fixed picture under the bottle, never touched.
    constexpr eng::Vec2 eyeDropBox{80, 90};
    rows.push_back({.image = "spa/toolbox/5a.png",
                    .tag = 8,
                    .touchEnable = false,
                    .z = 1,
                    .phone = eyeDropBox,
                    .tablet = tabletOf(eyeDropBox),
                    .toolOptions = {.canPickUp = false}});
    return rows;
}

std::vector<ToolRow> toolbox2Rows() {
    return {
        icon("spa/toolbox/toolbox3.png", "spa/toolbox/toolbox4.png"),
        tool(2, {10, 315}, "spa/toolbox/7a.png", "spa/toolbox/7b.png", 7, {}),
        tool(3, {80, 250}, "spa/toolbox/8a.png", "", 8, {}),
        tool(4, {10, 140}, "spa/toolbox/9a.png", "spa/toolbox/9b.png", 9, {}),
        tool(5, {85, 130}, "spa/toolbox/10a.png", "", 10, {}),
        tool(6, {10, 10}, "spa/toolbox/11a.png", "", 11, {}),
        tool(7, {105, 5}, "spa/toolbox/12a.png", "", 12, {}),
    };
}

std::vector<std::string> toolbox1Sounds() {
    return {"", "8 - Eww.mp3", "3 - Let's get off the kelps.mp3", "",
            "1 - Your dolphin needs taking a shower now!.mp3"};
}

std::vector<std::string> toolbox2Sounds() {
    return {"",
            "4 - Oh, poor little dolphin.mp3",
            "",
            "6 - Let's clean up the dolphin tile.mp3",
            "14 - Let's pick up an outfit.mp3",
            "4 - Oh, poor little dolphin.mp3"};
}

} // namespace config_bench
