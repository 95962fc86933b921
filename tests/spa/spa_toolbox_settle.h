#pragma once
// What a child must always find once the toolboxes have stopped moving: exactly one box shown,
// every tool of it visible and at the place its row gives it.
#include "game/content/spa_toolbox_rows.h"
#include "game/core/device_profile.h"
#include "tests/spa/spa_fixture.h"

#include <string>

namespace spatest {

// "" when the boxes are settled as they should be, else what is wrong.
inline std::string settledToolboxFault(const SpaVisit& v) {
    const bool one = v.spa->toolbox1->isVisible(), two = v.spa->toolbox2->isVisible();
    if (one == two)
        return one ? "both toolboxes show" : "no toolbox shows";
    const int box = one ? 1 : 2;
    const auto rows = box == 1 ? config_bench::toolbox1Rows() : config_bench::toolbox2Rows();
    for (int slot = 2; slot <= int(rows.size()); ++slot) {
        const ToolLayer& t = v.tool(box, slot);
        const std::string name = "tool " + std::to_string(box) + "/" + std::to_string(slot);
        if (!t.isVisible())
            return name + " is hidden";
        const config_bench::ToolRow& row = rows[size_t(slot - 1)];
        // The row's corner is that of the tool as drawn at the row's scale.
        const float scale = row.scale > 0 ? row.scale : 1;
        const eng::Vec2 home =
            G::iOSValue2(row.phone, row.tablet) + t.getContentSize().asVec2() * (scale / 2);
        if (t.getPosition().distance(home) > 1)
            return name + " rests away from its home";
    }
    return "";
}

} // namespace spatest
