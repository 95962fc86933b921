#include "tests/support/spa_geometry.h"

#include "game/autoplay/screen.h"
#include "game/content/spa_model_table.h"
#include "game/content/spa_tags.h"
#include "game/content/spa_toolboxes.h"
#include "game/menus/menu_layer.h"
#include "game/spa/spa_scene.h"
#include "game/ui/spa_bench.h"
#include "game/ui/tool_layer.h"
#include "tests/support/screen_geometry.h"

#include <algorithm>
#include <cstdio>

namespace bwtest {

namespace {

// The band at the top of the screen a banner advert may take, whether one shows or not.
constexpr float kBannerBand = 100;
// Tools are drawn with soft shadows and outlines; a sliver of overlap is not a fault.
constexpr float kSlack = 3;
// Tools may overlap a little in their staggered columns, not more.
constexpr float kOverlapShare = 0.12f;
// A tin may hide under something by this share of its box, not more.
constexpr float kHiddenShare = 0.10f;

bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    return liesInside(inner, outer, kSlack);
}

float overlapArea(const eng::Rect& a, const eng::Rect& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > kSlack && h > kSlack ? w * h : 0;
}

bool shownOnScreen(const eng::Node& node) {
    return autoplay::shown(node) && node.getDisplayedOpacity() > 0 &&
           screenBox(node).intersectsRect(visibleArea());
}

// The panel of the toolbox that stands open on the screen, with its tools at home.
struct OpenBox {
    const eng::Node* panel = nullptr;
    std::vector<const ToolLayer*> tools;
};

OpenBox openBox(const SpaScene& spa) {
    OpenBox open;
    for (const SpaBench* box : {static_cast<const SpaBench*>(spa.toolbox1.get()),
                                static_cast<const SpaBench*>(spa.toolbox2.get())}) {
        const eng::Node* panel = box ? box->getChildByTag(0) : nullptr;
        if (!panel || !shownOnScreen(*panel))
            continue;
        std::vector<const ToolLayer*> tools;
        for (const auto& child : box->getChildren())
            if (auto* tool = dynamic_cast<const ToolLayer*>(child.get());
                tool && shownOnScreen(*tool) && tool->getNumberOfRunningActions() == 0)
                tools.push_back(tool);
        // The box in front is the one whose tools stand in it.
        if (tools.size() > open.tools.size())
            open = {panel, tools};
    }
    return open;
}

} // namespace

std::vector<std::string> spaPlacementFaults() {
    std::vector<std::string> faults;
    const SpaScene* spa = autoplay::spaRoot();
    if (!spa)
        return faults;
    const eng::Rect visible = visibleArea();
    const eng::Rect band{visible.getMinX(), visible.getMaxY() - kBannerBand, visible.size.width,
                         kBannerBand};
    const OpenBox box = openBox(*spa);
    const eng::Rect panel = box.panel ? screenBox(*box.panel) : eng::Rect{};
    if (box.panel && overlapArea(panel, band) > 0)
        faults.push_back("the toolbox panel " + describe(panel) +
                         " reaches into the banner's band");
    for (size_t i = 0; i < box.tools.size(); ++i) {
        const eng::Rect tool = screenBox(*box.tools[i]);
        const std::string name = "tool tag " + std::to_string(box.tools[i]->getTag());
        if (!inside(tool, panel))
            faults.push_back(name + " " + describe(tool) + " sticks out of its toolbox " +
                             describe(panel));
        // A fixed picture in the box (the eye-drop box the bottle stands in) takes no touch.
        for (size_t j = i + 1; j < box.tools.size() && box.tools[i]->getTouchDispatcher(); ++j) {
            if (!box.tools[j]->getTouchDispatcher())
                continue;
            const eng::Rect other = screenBox(*box.tools[j]);
            const float smaller =
                std::min(tool.size.width * tool.size.height, other.size.width * other.size.height);
            if (overlapArea(tool, other) > kOverlapShare * smaller)
                faults.push_back(name + " " + describe(tool) + " overlaps tool tag " +
                                 std::to_string(box.tools[j]->getTag()) + " " + describe(other));
        }
    }
    // The bar that shows a task's progress stands clear of every button.
    if (const eng::Node* bar = spa->mainLayer->getChildByTag(spaTags::ProgressBarBg);
        bar && shownOnScreen(*bar))
        for (const Target& t : touchTargets())
            if (overlapArea(screenBox(*bar), t.box) > 0)
                faults.push_back("the progress bar " + describe(screenBox(*bar)) + " lies under " +
                                 t.what + " " + describe(t.box));
    // What stands on the tray for a child to take lies clear of the menu's buttons, the opened
    // rows included: a reach for the cup must not press Home.
    const eng::Node* tray = spa->trayLayer->getChildByTag(spaTags::staticTray);
    if (tray && tray->getNumberOfRunningActions() == 0)
        for (const auto& child : tray->getChildren()) {
            auto* item = dynamic_cast<const ToolLayer*>(child.get());
            if (!item || !shownOnScreen(*item) || !item->isTouchEnabled)
                continue;
            const eng::Rect at = screenBox(*item);
            for (const Target& t : touchTargets())
                if (t.node->getParent() == spa->menu.get() && overlapArea(at, t.box) > 0)
                    faults.push_back("the tray's item tag " + std::to_string(item->getTag()) + " " +
                                     describe(at) + " lies under the menu's " + t.what + " " +
                                     describe(t.box));
        }
    // A settled tray is drawn over the car: a leaf or tin under it is one a child cannot see.
    const bool trayIn = tray && tray->getNumberOfRunningActions() == 0 && shownOnScreen(*tray);
    const eng::Rect trayBox = trayIn ? screenBox(*tray) : eng::Rect{};
    const eng::Node* body =
        spa->modelLayer->getChildByTag(spa_model::modelParts(spa->car).front().tag);
    if (box.panel && body) {
        const eng::Rect car = screenBox(*body);
        if (overlapArea(car, panel) > 0)
            faults.push_back("the car " + describe(car) + " runs under the toolbox panel " +
                             describe(panel));
    }
    // A tin a leaf lies over is one a child cannot find.
    std::vector<eng::Rect> leaves;
    for (eng::Node* leaf : spa->collectItems(spa_model::leafSet(spa->car), *spa->modelLayer))
        if (autoplay::shown(*leaf) && leaf->getDisplayedOpacity() > 0)
            leaves.push_back(screenBox(*leaf));
    for (eng::Node* tin : spa->collectItems(spa_model::tinSet(spa->car), *spa->modelLayer)) {
        if (!autoplay::shown(*tin) || tin->getDisplayedOpacity() == 0)
            continue;
        const eng::Rect at = screenBox(*tin);
        for (const eng::Rect& leaf : leaves)
            if (overlapArea(at, leaf) > kHiddenShare * at.size.width * at.size.height)
                faults.push_back(
                    "tin " + std::to_string(tin->getTag() - spa_model::tinSet(spa->car).baseTag) +
                    " " + describe(at) + " lies under a leaf " + describe(leaf));
    }
    for (const auto& [kind, set] : {std::pair{"leaf", spa_model::leafSet(spa->car)},
                                    std::pair{"tin", spa_model::tinSet(spa->car)}}) {
        for (eng::Node* item : spa->collectItems(set, *spa->modelLayer)) {
            if (!autoplay::shown(*item) || item->getDisplayedOpacity() == 0)
                continue;
            const eng::Rect at = screenBox(*item);
            const std::string name = std::string(kind) + " " +
                                     std::to_string(item->getTag() - set.baseTag) + " " +
                                     describe(at);
            if (!inside(at, visible))
                faults.push_back(name + " is cut by the screen's edge");
            if (overlapArea(at, band) > 0)
                faults.push_back(name + " lies in the banner's band");
            if (box.panel && overlapArea(at, panel) > 0)
                faults.push_back(name + " lies under the toolbox panel " + describe(panel));
            if (trayIn && overlapArea(at, trayBox) > 0)
                faults.push_back(name + " lies under the tray " + describe(trayBox));
        }
    }
    return faults;
}

} // namespace bwtest
