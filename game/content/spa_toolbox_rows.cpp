#include "game/content/spa_toolbox_rows.h"

#include "game/core/device_profile.h"
#include "shared/game_numbers.h"

namespace config_bench {

namespace {

// Both icons stand at the top of the column, below the band a banner takes. The tools below
// them stand in two columns, each whole inside the column and clear of the others, drawn a
// little smaller than their pictures so that six fit; the tablet's column is the phones' one
// magnified into its larger toolbar. Corners are those of the tools as drawn.
constexpr eng::Vec2 iconPhone{39, 404}, iconTablet{46, 520};
constexpr float phoneToolScale = 0.8f, tabletMagnification = 1.2f;

eng::Vec2 tabletOf(eng::Vec2 phone) {
    return {14 + (phone.x - 9) * tabletMagnification, 10 + (phone.y - 8) * tabletMagnification};
}

float toolScale() {
    return G::iOSValue2(phoneToolScale, phoneToolScale * tabletMagnification);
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
            .toolOptions = options,
            .scale = toolScale()};
}

} // namespace

std::vector<ToolRow> toolbox1Rows() {
    std::vector<ToolRow> rows = {
        icon("spa/toolbox/toolbox1.png", "spa/toolbox/toolbox2.png"),
        tool(2, {90, 290}, "spa/toolbox/1a.png", "", 1, {}),
        tool(3, {112, 154}, "spa/toolbox/2a.png", "", 2, {}),
        tool(4, {14, 178}, "spa/toolbox/3a.png", "spa/toolbox/3b.png", 3,
             {.moveOnTouchAutoCenter = true}),
        tool(5, {14, 100}, "spa/toolbox/4a.png", "", 4, {}),
        // The bottle stands in its box (it shrinks itself to its resting size there).
        tool(6, {136, 60}, "spa/toolbox/5b.png", "", 5, {.touchHitScaleX = 2, .touchHitScaleY = 2}),
        tool(7, {14, 14}, "spa/toolbox/6a.png", "", 6, {}),
    };
    // The eye-drop box: a fixed picture under the bottle, never touched.
    constexpr eng::Vec2 eyeDropBox{104, 100};
    rows.push_back({.image = "spa/toolbox/5a.png",
                    .tag = 8,
                    .touchEnable = false,
                    .z = 1,
                    .phone = eyeDropBox,
                    .tablet = tabletOf(eyeDropBox),
                    .toolOptions = {.canPickUp = false},
                    .scale = toolScale()});
    return rows;
}

std::vector<ToolRow> toolbox2Rows() {
    return {
        icon("spa/toolbox/toolbox3.png", "spa/toolbox/toolbox4.png"),
        tool(2, {14, 282}, "spa/toolbox/7a.png", "spa/toolbox/7b.png", 7, {}),
        tool(3, {104, 234}, "spa/toolbox/8a.png", "", 8, {}),
        tool(4, {20, 140}, "spa/toolbox/9a.png", "spa/toolbox/9b.png", 9, {}),
        tool(5, {106, 140}, "spa/toolbox/10a.png", "", 10, {}),
        tool(6, {14, 14}, "spa/toolbox/11a.png", "", 11, {}),
        tool(7, {112, 14}, "spa/toolbox/12a.png", "", 12, {}),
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
            "15 - Let's make you shiny.mp3"};
}

} // namespace config_bench
