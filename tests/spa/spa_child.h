#pragma once
// What a child does with each tool to finish its task, through touches only.
#include "game/autoplay/screen.h"
#include "game/menus/config_popup.h"
#include "game/menus/menu_layer.h"
#include "tests/spa/spa_fixture.h"

namespace spatest {

// What a child clears away before playing on: a question (with "no"), the check list's card,
// the opened menu, whose rows stand over the tray. Until then the touches land on those.
inline void clearTheScreen(SpaVisit& v) {
    for (int thing = 0; thing < 4; ++thing) {
        if (eng::Node* popup = autoplay::topPopup()) {
            eng::Node* no = autoplay::findPath(
                {config_popup::tagRemindPanel, config_popup::tagRemindNo}, popup);
            ASSERT_NE(no, nullptr) << "a popup the spa child does not know";
            v.tap(v.centreOf(*no));
        } else if (v.spa->darkLayer->isVisible()) {
            // Sliding in, the card takes its close button onto the screen; sliding out, the
            // dimming goes by itself.
            v.tap(v.centreOf(*v.spa->checkList->getChildByTag(CheckList::CLOSE_BUTTON_TAG)));
            v.harness.step(2.5f);
        } else if (v.spa->menu->isExpanded) {
            v.tap(v.centreOf(*v.spa->menu->getChildByTag(MenuLayer::typeMenu)));
        } else {
            return;
        }
        v.harness.step(1);
    }
}

inline void brushLeaves(SpaVisit& v) {
    ToolLayer& leaf = v.tool(1, 2);
    v.press(v.centreOf(leaf));
    for (eng::Node* l : v.spa->collectItems(spa_model::leafSet(v.spa->car), *v.spa->modelLayer))
        v.moveTipTo(leaf, v.centreOf(*l));
    v.release(v.centreOf(leaf));
    // Each leaf falls for 2.2 s; the broom comes when the fifth lands.
    v.harness.step(2.6f);
}

inline void foamCar(SpaVisit& v) {
    v.scrub(v.tool(1, 3), spaTags::ScratchDirt, 10);
}
inline void showerCar(SpaVisit& v) {
    v.scrub(v.tool(1, 4), spaTags::ScratchDirt, 18);
}
inline void scrubMud(SpaVisit& v) {
    v.scrub(v.tool(1, 5), spaTags::ScratchMud, 18);
}

inline void dropEyes(SpaVisit& v) {
    ToolLayer& bottle = v.tool(1, 6);
    v.press(v.centreOf(bottle));
    v.moveTipTo(bottle, v.centreOfPart(spaTags::DirtyEarsL));
    v.release(v.centreOf(bottle));
    for (int drop = 0; drop < 3; ++drop) {
        v.harness.step(0.6f);
        v.tap(v.centreOf(bottle));
    }
    v.harness.step(0.6f);
}

// Carries the cup's rim to the laughing mouth; the rinse starts.
inline void carryCupToMouth(SpaVisit& v, ToolLayer& cup) {
    eng::Node* mouth = v.spa->part(spaTags::FaceExpressionLaugh);
    const eng::Size teeth = v.spa->part(spaTags::ScratchTeethMask)->getContentSize();
    const eng::Vec2 target = mouth->convertToWorldSpace({teeth.width / 2, teeth.height / 2});
    const eng::Vec2 grip = v.centreOf(cup);
    v.press(grip);
    const eng::Vec2 rim = cup.convertToWorldSpace({0, 140}) - grip;
    v.move(target - rim);
    v.move(target - rim + eng::Vec2{0.5f, 0});
    v.release(target - rim);
}

inline ToolLayer* cupOnTray(const SpaVisit& v) {
    return dynamic_cast<ToolLayer*>(
        v.spa->trayLayer->getChildByTag(spaTags::staticTray)->getChildByTag(spaTags::TrayItem));
}

// Brushes until the cup stands on the tray and carries it to the mouth: the rinse starts.
inline void brushTeethAndStartRinse(SpaVisit& v) {
    v.scrub(v.tool(1, 7), spaTags::ScratchTeethMask, 8);
    v.harness.step(1);
    ToolLayer* cup = cupOnTray(v);
    ASSERT_NE(cup, nullptr) << "no rinse cup on the tray";
    carryCupToMouth(v, *cup);
}

// The same, and waits out the rinse.
inline void brushTeethAndRinse(SpaVisit& v) {
    ASSERT_NO_FATAL_FAILURE(brushTeethAndStartRinse(v));
    v.harness.step(8.5f);
}

// After the sixth task the list shows itself and hands over to toolbox 2.
inline void waitForToolboxTwo(SpaVisit& v) {
    v.harness.step(9);
}

inline void fixPaint(SpaVisit& v) {
    v.scrub(v.tool(2, 2), spaTags::ScratchHurt, 12);
}

// The first touch of the pump sends it to a flat tyre; it gets there in a second.
inline void sendPumpToATyre(SpaVisit& v) {
    v.tap(v.centreOf(v.tool(2, 3)));
    v.harness.step(1.2f);
}

// Three quick taps of the parked pump, as a child gives them.
inline void pumpThree(SpaVisit& v) {
    for (int stroke = 0; stroke < 3; ++stroke) {
        v.tap(v.centreOf(v.tool(2, 3)));
        v.harness.step(0.6f);
    }
}

inline void pumpTyres(SpaVisit& v) {
    ToolLayer& pump = v.tool(2, 3);
    v.tap(v.centreOf(pump));
    for (int tyre = 0; tyre < 2; ++tyre) {
        v.harness.step(1.2f);
        for (int stroke = 0; stroke < 3; ++stroke) {
            v.tap(v.centreOf(pump));
            v.harness.step(0.6f);
        }
    }
    v.harness.step(1.2f);
    // The last stroke's tap let go too early to mark; the next touch of the pump marks.
    v.tap(v.centreOf(pump));
    v.harness.step(0.6f);
}

inline void pickTins(SpaVisit& v) {
    ToolLayer& tweezers = v.tool(2, 4);
    eng::Node* tray = v.spa->trayLayer->getChildByTag(spaTags::staticTray);
    for (eng::Node* tin : v.spa->collectItems(spa_model::tinSet(v.spa->car), *v.spa->modelLayer)) {
        v.press(v.centreOf(tweezers));
        v.harness.step(0.7f); // the tray slides in
        v.moveTipTo(tweezers, v.centreOf(*tin));
        v.moveTipTo(tweezers, tray->convertToWorldSpace({60, 110}));
        v.release(v.centreOf(tweezers));
        v.harness.step(0.6f);
    }
    v.harness.step(1.6f);
}

inline void scrubWheels(SpaVisit& v) {
    v.scrub(v.tool(2, 5), spaTags::ScratchWheels, 10);
}
inline void waxCar(SpaVisit& v) {
    v.scrub(v.tool(2, 6), spaTags::ScratchWax, 14);
}

inline void perfumeCar(SpaVisit& v) {
    v.tap(v.centreOf(v.tool(2, 7)));
    v.harness.step(0.6f);
}

// The twelve tasks in the check list's order, toolbox 2 coming in after the sixth.
inline void playAllTwelve(SpaVisit& v) {
    for (void (*play)(SpaVisit&) : {brushLeaves, foamCar, showerCar, scrubMud, dropEyes})
        play(v);
    ASSERT_NO_FATAL_FAILURE(brushTeethAndRinse(v));
    waitForToolboxTwo(v);
    for (void (*play)(SpaVisit&) : {fixPaint, pumpTyres, pickTins, scrubWheels, waxCar, perfumeCar})
        play(v);
}

} // namespace spatest
