#pragma once
// The tools of the spa's two toolboxes, one row per tool in the order of the box. The n-th
// row's tool gets tag 99 + n, so the box icon (row 1) has tag 100.
#include "engine/math.h"
#include "game/ui/tool_layer.h"

#include <string>
#include <vector>

namespace config_bench {

struct ToolRow {
    std::string image = {};            // the tool, or the closed box for the icon
    std::string openStateImage = {};   // icon only: the open box
    std::string pickupStateImage = {}; // shown while the tool is held ("" for none)
    int page = 1;                      // carried, not read
    bool visible = true;               // carried, not read
    int tag = 0;                       // the row number
    int tip = 0;                       // tip picture "spa/toolbox/%d.png", 0 for none
    bool touchEnable = true;           // the tool takes touches from its box
    int z = 1;
    eng::Vec2 phone = {}, tablet = {}; // lower-left corner in the box
    ToolOptions toolOptions = {};
    float scale = 0; // applied when above 0
};

std::vector<ToolRow> toolbox1Rows();
std::vector<ToolRow> toolbox2Rows();

// Voice files played when a tool of the box is touched, by row ("" for none), under
// "sfx/spa/".
std::vector<std::string> toolbox1Sounds();
std::vector<std::string> toolbox2Sounds();

} // namespace config_bench
