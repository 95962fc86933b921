#include "game/content/spa_toolbox_rows.h"

namespace config_bench {

namespace {

// Both icons stand at the top of the column, the tools below them from top to bottom.
constexpr eng::Vec2 iconPhone{39, 459}, iconTablet{46, 582};
constexpr float phoneX = 35, tabletX = 42;
constexpr float phoneY[] = {375, 305, 235, 165, 95, 25};
constexpr float tabletY[] = {500, 415, 330, 245, 160, 75};

eng::Vec2 slotPhone(int slot) {
    return {phoneX, phoneY[slot - 2]};
}
eng::Vec2 slotTablet(int slot) {
    return {tabletX, tabletY[slot - 2]};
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

ToolRow tool(int slot, const char* image, const char* pickup, int tip, ToolOptions options) {
    options.canPickUp = true;
    return {.image = image,
            .pickupStateImage = pickup,
            .tag = slot,
            .tip = tip,
            .z = 3,
            .phone = slotPhone(slot),
            .tablet = slotTablet(slot),
            .toolOptions = options};
}

} // namespace

std::vector<ToolRow> toolbox1Rows() {
    std::vector<ToolRow> rows = {
        icon("spa/toolbox/toolbox1.png", "spa/toolbox/toolbox2.png"),
        tool(2, "spa/toolbox/1a.png", "", 1, {.toolPointLocal = eng::Vec2{0, -80}}),
        tool(3, "spa/toolbox/2a.png", "", 2, {}),
        tool(4, "spa/toolbox/3a.png", "spa/toolbox/3b.png", 3,
             {.toolPointLocal = eng::Vec2{54, 146}, .moveOnTouchAutoCenter = true}),
        tool(5, "spa/toolbox/4a.png", "", 4, {}),
        tool(6, "spa/toolbox/5b.png", "", 5,
             {.toolPointLocal = eng::Vec2{30, 0}, .touchHitScaleX = 2, .touchHitScaleY = 2}),
        tool(7, "spa/toolbox/6a.png", "", 6, {.toolPointLocal = eng::Vec2{5, 85}}),
    };
    // The eye-drop box: a fixed picture behind the bottle, never touched.
    rows.push_back({.image = "spa/toolbox/5a.png",
                    .tag = 8,
                    .touchEnable = false,
                    .z = 1,
                    .phone = slotPhone(6),
                    .tablet = slotTablet(6),
                    .toolOptions = {.canPickUp = false}});
    return rows;
}

std::vector<ToolRow> toolbox2Rows() {
    return {
        icon("spa/toolbox/toolbox3.png", "spa/toolbox/toolbox4.png"),
        tool(2, "spa/toolbox/7a.png", "spa/toolbox/7b.png", 7,
             {.toolPointLocal = eng::Vec2{40, 55}}),
        tool(3, "spa/toolbox/8a.png", "", 8, {.toolPointLocal = eng::Vec2{15, 25}}),
        tool(4, "spa/toolbox/9a.png", "spa/toolbox/9b.png", 9,
             {.toolPointLocal = eng::Vec2{31, 34}}),
        tool(5, "spa/toolbox/10a.png", "", 10, {}),
        tool(6, "spa/toolbox/11a.png", "", 11, {.toolPointLocal = eng::Vec2{-10, 100}}),
        tool(7, "spa/toolbox/12a.png", "", 12, {.toolPointLocal = eng::Vec2{68, 135}}),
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
