// The spa as a child plays it: each tool picked up, moved over the part it cures along a
// sensible path, and let go, in the order the check list gives the tasks.
#include "engine/director.h"
#include "game/autoplay/player.h"
#include "game/content/spa_tags.h"
#include "game/content/spa_toolboxes.h"
#include "game/menus/config_popup.h"
#include "game/menus/menu_layer.h"
#include "game/spa/spa_scene.h"
#include "game/spa/spa_task_table.h"
#include "game/ui/check_list.h"
#include "game/ui/tool_layer.h"

#include <memory>

namespace autoplay {

namespace {

constexpr int kTasks = 12;

SpaScene& spa() {
    SpaScene* s = spaRoot();
    if (!s)
        throw StepFailed("the spa is not up any more");
    return *s;
}

// The tool of a check-list task, where the spa's task table puts it.
ToolLayer& tool(int entry) {
    const SpaTask* task = spaTask(entry);
    ToolLayer* t = task ? spa().tool(task->toolbox, task->slot) : nullptr;
    if (!t)
        throw StepFailed("no tool for task " + std::to_string(entry));
    return *t;
}

eng::Node& part(int tag) {
    eng::Node* p = spa().part(tag);
    if (!p)
        throw StepFailed("no part " + std::to_string(tag) + " on the car");
    return *p;
}

// The rectangle a part of the car covers on the screen.
eng::Rect screenRectOf(int tag) {
    const eng::Node& p = part(tag);
    return p.getParent()->nodeToWorldTransform().applyToRect(p.getBoundingBox());
}

// The held tool's tip, relative to where the finger holds it.
eng::Vec2 tipOffset(ToolLayer& t) {
    return t.toolPoint ? *t.toolPoint - anchorOf(t) : eng::Vec2{};
}

bool done(int entry) {
    return spa().checkList->isDone(entry);
}

// The tasks whose marks the check list shows.
std::vector<int> marksShown() {
    CheckList& list = *spa().checkList;
    std::vector<int> shownMarks;
    for (int i = 1; i <= kTasks; ++i)
        if (eng::Node* mark = list.getChildByTag(list.itemTagBase + i); mark && mark->isVisible())
            shownMarks.push_back(i);
    return shownMarks;
}

// With the tool held: carries its tip to the target in a few moves. The tool tests its tip
// where it stood before a move, so a small last move follows.
Task glideTip(Player& p, ToolLayer& t, eng::Vec2 target, int moves = 6) {
    const std::weak_ptr<eng::Node> alive = t.weak();
    const eng::Vec2 from = t.toolPoint ? *t.toolPoint : anchorOf(t);
    std::vector<eng::Vec2> path;
    for (int i = 1; i <= moves; ++i)
        path.push_back(from + (target - from) * (float(i) / float(moves)));
    for (eng::Vec2 tip : path) {
        if (alive.expired())
            throw StepFailed("the tool went away while held");
        p.move(tip - tipOffset(t));
        co_await p.wait(0);
    }
    p.move(target - tipOffset(t) + eng::Vec2{0.5f, 0});
}

// Picks the tool up and sweeps its tip over the part row by row, as a child rubs, then lets
// go. The part's rectangle is taken after the pick-up, which may move the car.
Task scrub(Player& p, int entry, int partTag, float step, float margin = 10) {
    ToolLayer& t = tool(entry);
    const std::weak_ptr<eng::Node> alive = t.weak();
    p.press(anchorOf(t));
    eng::Rect area = screenRectOf(partTag);
    area = {area.getMinX() - margin, area.getMinY() - margin, area.size.width + 2 * margin,
            area.size.height + 2 * margin};
    const eng::Vec2 offset = tipOffset(t);
    bool right = true;
    int moves = 0;
    for (float y = area.getMinY(); y <= area.getMaxY() + step; y += step) {
        for (float i = 0; i <= area.size.width + step; i += step) {
            if (alive.expired())
                throw StepFailed("the tool went away while rubbing");
            const float x = right ? area.getMinX() + i : area.getMaxX() - i;
            p.move(eng::Vec2{x, y} - offset);
            if (++moves % Player::movesPerFrame == 0)
                co_await p.wait(0);
        }
        right = !right;
    }
    const eng::Vec2 end = anchorOf(t);
    p.move(end + eng::Vec2{0.5f, 0});
    p.release(end);
    co_await p.wait(0.6);
}

Task brushLeaves(Player& p) {
    ToolLayer& leaf = tool(1);
    p.press(anchorOf(leaf));
    std::vector<std::weak_ptr<eng::Node>> leaves;
    for (eng::Node* l : spa().collectItems(spa_model::leafSet(spa().car), *spa().modelLayer))
        leaves.push_back(l->weak());
    for (const auto& l : leaves)
        if (auto shownLeaf = l.lock())
            co_await glideTip(p, leaf, anchorOf(*shownLeaf));
    p.release(anchorOf(leaf));
    // The leaves fall; the broom comes when the last lands.
    co_await p.wait(2.6);
}

Task dropEyes(Player& p) {
    ToolLayer& bottle = tool(5);
    p.press(anchorOf(bottle));
    co_await glideTip(p, bottle, anchorOf(part(spaTags::DirtyEarsL)));
    p.release(anchorOf(bottle));
    for (int drop = 0; drop < 6 && !done(5); ++drop) {
        co_await p.wait(0.6);
        co_await p.tap(anchorOf(tool(5)));
    }
    co_await p.wait(0.6);
}

// Brushes until the cup stands on the tray, carries it to the mouth and waits out the rinse.
Task brushTeethAndRinse(Player& p) {
    co_await scrub(p, 6, spaTags::ScratchTeethMask, 8);
    const auto cupOnTray = []() -> ToolLayer* {
        eng::Node* tray = spa().trayLayer->getChildByTag(spaTags::staticTray);
        return tray ? dynamic_cast<ToolLayer*>(tray->getChildByTag(spaTags::TrayItem)) : nullptr;
    };
    // A rinse already under way ends by itself.
    co_await p.until([&] { return cupOnTray() != nullptr || done(6); }, 10,
                     "no rinse cup on the tray");
    if (done(6))
        co_return;
    co_await p.wait(0.5);
    ToolLayer& cup = *cupOnTray();
    eng::Node& mouth = part(spaTags::FaceExpressionLaugh);
    const eng::Size teeth = part(spaTags::ScratchTeethMask).getContentSize();
    const eng::Vec2 target = mouth.convertToWorldSpace({teeth.width / 2, teeth.height / 2});
    const eng::Vec2 grip = anchorOf(cup);
    p.press(grip);
    const eng::Vec2 rim = cup.convertToWorldSpace({0, 140}) - grip;
    for (int i = 1; i <= 6; ++i) {
        p.move(grip + (target - rim - grip) * (float(i) / 6));
        co_await p.wait(0);
    }
    p.move(target - rim + eng::Vec2{0.5f, 0});
    p.release(target - rim);
    co_await p.wait(8.5);
}

// The first tap sends the pump to a flat tyre; each later tap there is a stroke, and the pump
// goes on to the other tyre by itself. A child taps until both tyres are full.
Task pumpTyres(Player& p) {
    for (int taps = 0; taps < 16 && !done(8); ++taps) {
        co_await p.tap(anchorOf(tool(8)));
        co_await p.wait(1.2);
    }
}

// Takes the tins off the car one by one, each to the tray; the tin under the tweezers' path
// may come along first, so the child looks again for what is left after each.
Task pickTins(Player& p) {
    const auto nextTin = []() -> eng::Node* {
        for (eng::Node* tin : spa().collectItems(spa_model::tinSet(spa().car), *spa().modelLayer))
            if (shown(*tin))
                return tin;
        return nullptr;
    };
    for (int tries = 0; nextTin() && tries < 10; ++tries) {
        ToolLayer& tweezers = tool(9);
        p.press(anchorOf(tweezers));
        co_await p.wait(0.7); // the tray slides in
        eng::Node* tin = nextTin();
        if (!tin)
            throw StepFailed("the tin went away before the tweezers came");
        co_await glideTip(p, tweezers, anchorOf(*tin));
        eng::Node* tray = spa().trayLayer->getChildByTag(spaTags::staticTray);
        if (!tray)
            throw StepFailed("no tray for the tins");
        co_await glideTip(p, tweezers, tray->convertToWorldSpace({60, 110}));
        p.release(anchorOf(tweezers));
        co_await p.wait(0.6);
    }
    co_await p.wait(1.6);
}

Task perfumeCar(Player& p) {
    co_await p.tap(anchorOf(tool(12)));
    co_await p.wait(0.6);
}

// Forward from the spa: the menu's forward button, then "yes" on the question.
Task goForward(Player& p) {
    eng::Node* forward = spa().menu->getChildByTag(MenuLayer::typeForward);
    if (!forward)
        throw StepFailed("no forward button in the spa's menu");
    co_await p.tap(centreOf(*forward));
    const auto yes = [] {
        eng::Node* popup = topPopup();
        return popup ? findPath({config_popup::tagRemindPanel, config_popup::tagRemindYes}, popup)
                     : nullptr;
    };
    co_await p.until([&] { return yes() != nullptr; }, 3, "the forward question never came");
    co_await p.wait(0.5);
    co_await p.tap(centreOf(*yes()));
    co_await p.reach(Screen::Loading, 6);
}

Task playTask(Player& p, int entry) {
    switch (entry) {
    case 1:
        return brushLeaves(p);
    case 2:
        return scrub(p, 2, spaTags::ScratchDirt, 10);
    case 3:
        return scrub(p, 3, spaTags::ScratchDirt, 18);
    case 4:
        return scrub(p, 4, spaTags::ScratchMud, 18);
    case 5:
        return dropEyes(p);
    case 6:
        return brushTeethAndRinse(p);
    case 7:
        return scrub(p, 7, spaTags::ScratchHurt, 12);
    case 8:
        return pumpTyres(p);
    case 9:
        return pickTins(p);
    case 10:
        return scrub(p, 10, spaTags::ScratchWheels, 10);
    case 11:
        return scrub(p, 11, spaTags::ScratchWax, 14);
    default:
        return perfumeCar(p);
    }
}

// Brings the task's toolbox in with the icon of the box that shows, unless a hand-over already
// brings it.
Task bringToolbox(Player& p, int box) {
    co_await p.until([] { return !spa().state.handOverInFlight(); }, 6, "");
    if (spa().state.settledToolbox() == box)
        co_return;
    const SpaToolBox& shownBox =
        spa().state.currentToolbox() == 1 ? *spa().toolbox1 : *spa().toolbox2;
    co_await p.tap(anchorOf(*shownBox.getTool(1, 1)));
    co_await p.until(
        [box] { return spa().state.settledToolbox() == box && !spa().state.handOverInFlight(); }, 6,
        "toolbox " + std::to_string(box) + " never came");
    co_await p.wait(0.5);
}

// The tasks not ticked yet, in the check list's order, each with its toolbox; a task that a
// half-finished state spoils is tried again on the next round.
Task playOpenTasks(Player& p, int first, int last) {
    for (int round = 0; round < 3; ++round)
        for (int entry = first; entry <= last; ++entry) {
            if (done(entry))
                continue;
            co_await bringToolbox(p, SpaState::toolboxOf(entry));
            co_await playTask(p, entry);
        }
}

} // namespace

Task playSpa(Player& p) {
    // The mud splash and the story board, which closes by itself.
    co_await p.wait(11);
    p.moment("dirty car");
    co_await playOpenTasks(p, 1, 6);
    // After the sixth task the check list shows itself and hands over to the second toolbox.
    co_await p.wait(9);
    p.moment("half clean");
    co_await playOpenTasks(p, 7, kTasks);
    co_await playOpenTasks(p, 1, kTasks);
    co_await p.until([] { return marksShown().size() == kTasks; }, 10, "");
    if (const std::vector<int> marks = marksShown(); marks.size() != kTasks) {
        std::string shownMarks;
        for (int mark : marks)
            shownMarks += " " + std::to_string(mark);
        throw StepFailed("the check list shows only the marks" + shownMarks);
    }
    co_await p.wait(0.5);
    p.moment("twelve marks");
    co_await p.wait(4);
    co_await goForward(p);
}

} // namespace autoplay
