/*
 * Compares the spa's two toolboxes with their row tables and returns the first fault found as
 * text, or an empty string. The settled and the played check share one walk over the tools and
 * differ in whether certain tools may rest away from home. ToolboxWatch is asked once a step:
 * while something moves it only times the movement, and once all is still it runs the played
 * check.
 */
#include "tests/support/spa_toolbox_check.h"

#include "engine/director.h"
#include "game/autoplay/screen.h"
#include "game/content/spa_toolbox_rows.h"
#include "game/content/spa_toolboxes.h"
#include "game/core/device_profile.h"
#include "game/spa/spa_scene.h"
#include "game/ui/tool_layer.h"

namespace bwtest {

namespace {

enum class LetGoTools { AtHome, WhereLeft };

// Tools a child may leave where they were let go, by the rules of their tasks.
bool staysWhereLetGo(int box, int slot) {
    return (box == 1 && slot == 6) || (box == 2 && (slot == 3 || slot == 4));
}

std::string toolboxFault(const SpaScene& spa, LetGoTools letGo) {
    const bool one = spa.toolbox1->isVisible(), two = spa.toolbox2->isVisible();
    // Equal flags mean both boxes or neither, so one flag is enough to tell which.
    if (one == two)
        return one ? "both toolboxes show" : "no toolbox shows";
    const int box = one ? 1 : 2;
    const auto rows = box == 1 ? config_bench::toolbox1Rows() : config_bench::toolbox2Rows();
    const eng::Rect screen{G::visibleOrigin.x, G::visibleOrigin.y, G::visibleSize.width,
                           G::visibleSize.height};
    // Slots count from 1 and rows from 0, and slot 1 is passed over: with 7 rows, slots 2 to 7 are
    // held against rows[1] to rows[6].
    for (int slot = 2; slot <= int(rows.size()); ++slot) {
        const ToolLayer& t = *spa.tool(box, slot);
        const std::string name = "tool " + std::to_string(box) + "/" + std::to_string(slot);
        if (!t.isVisible())
            return name + " is hidden";
        if (!screen.containsPoint(autoplay::anchorOf(t)))
            return name + " is off the screen";
        // Such a tool is excused from the distance test alone; it has already had to be visible
        // and on the screen.
        if (letGo == LetGoTools::WhereLeft && staysWhereLetGo(box, slot))
            continue;
        const config_bench::ToolRow& row = rows[size_t(slot - 1)];
        // The row's corner is that of the tool as drawn at the row's scale.
        const float scale = row.scale > 0 ? row.scale : 1;
        // The position is the tool's middle, so half its scaled size is added to the corner: a 40
        // x 60 tool at scale 0.5 rests 10 right of and 15 above it.
        const eng::Vec2 home =
            G::iOSValue2(row.phone, row.tablet) + t.getContentSize().asVec2() * (scale / 2);
        if (t.getPosition().distance(home) > 1)
            return name + " rests away from its home";
    }
    return "";
}

} // namespace

std::string settledToolboxFault(const SpaScene& spa) {
    return toolboxFault(spa, LetGoTools::AtHome);
}

std::string playedToolboxFault(const SpaScene& spa) {
    return toolboxFault(spa, LetGoTools::WhereLeft);
}

bool toolboxesMoving(const SpaScene& spa) {
    if (spa.state.handOverInFlight() || spa.state.settledToolbox() != spa.state.currentToolbox() ||
        spa.state.toolHeld())
        return true;
    for (const SpaToolBox* box : {spa.toolbox1.get(), spa.toolbox2.get()}) {
        if (box->getNumberOfRunningActions() > 0)
            return true;
        for (const auto& child : box->getChildren())
            if (child->getNumberOfRunningActions() > 0)
                return true;
    }
    return false;
}

std::string ToolboxWatch::fault() {
    const SpaScene* spa = autoplay::spaRoot();
    // Another spa, or none, starts the clock afresh, so movement in the last one is not counted
    // against this one.
    if (spa != spa_)
        movingSince_ = -1;
    spa_ = spa;
    if (!spa)
        return "";
    const double now = eng::Director::getInstance().now();
    if (!toolboxesMoving(*spa)) {
        movingSince_ = -1;
        return playedToolboxFault(*spa);
    }
    // Set only on the first moving step, as -1 means standing still. Movement first seen at 12 s
    // becomes a fault once the clock passes 42 s.
    if (movingSince_ < 0)
        movingSince_ = now;
    if (now - movingSince_ > kLongestMove)
        return "the toolboxes have not stood still for " + std::to_string(int(now - movingSince_)) +
               " s (hand-over " + (spa->state.handOverInFlight() ? "running" : "not running") +
               ", a tool " + (spa->state.toolHeld() ? "holds" : "does not hold") + " the touch)";
    return "";
}

} // namespace bwtest
