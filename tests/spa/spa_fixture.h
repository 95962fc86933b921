#pragma once
// A spa visit in the headless game: the chosen car and setting, the scene entered, and the
// moves a child makes with the tools, in design units on the virtual clock.
#include "engine/director.h"
#include "game/content/spa_tags.h"
#include "game/content/spa_toolboxes.h"
#include "game/core/play_state.h"
#include "game/spa/spa_scene.h"
#include "game/ui/check_list.h"
#include "game/ui/scratch_layer.h"
#include "game/ui/tool_layer.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>
#include <memory>

namespace spatest {

struct Visit {
    int car = 1;
    int spa = 1;
    eng::Size frame{1136, 640};
    G::Flavour flavour = G::Flavour::Desktop;
};

class SpaVisit {
public:
    explicit SpaVisit(Visit v = {})
        : harness(bwtest::HarnessOptions{.flavour = v.flavour, .frame = v.frame}) {
        G::characterId = v.car;
        G::sceneId = v.spa;
        eng::Director::getInstance().replaceScene(scene_spa::create(v.car, v.spa));
        harness.step(0.1f);
        for (const auto& child : harness.scene()->getChildren())
            if (auto s = std::dynamic_pointer_cast<SpaScene>(child))
                spa = s;
    }

    // Past the mud splash and the story board, which closes by itself.
    void passIntro() { harness.step(11); }

    ToolLayer& tool(int box, int slot) const { return *spa->tool(box, slot); }
    // The tool's centre and its tip, on the screen.
    eng::Vec2 centreOf(const eng::Node& node) const {
        return node.getParent()->convertToWorldSpace(node.getPosition());
    }
    eng::Vec2 screenOfModel(eng::Vec2 modelPoint) const {
        return spa->modelLayer->convertToWorldSpace(modelPoint);
    }
    eng::Vec2 centreOfPart(int tag) const { return centreOf(*spa->part(tag)); }

    void press(eng::Vec2 p) { harness.touch(eng::TouchPhase::Began, p); }
    void move(eng::Vec2 p) { harness.touch(eng::TouchPhase::Moved, p); }
    void release(eng::Vec2 p) { harness.touch(eng::TouchPhase::Ended, p); }

    void tap(eng::Vec2 p) {
        press(p);
        release(p);
    }
    // With the tool held: moves it so that its tip comes to the target. Tools test their tip
    // where they stood before a move, so a second small move follows.
    void moveTipTo(ToolLayer& t, eng::Vec2 target) {
        const eng::Vec2 offset = *t.toolPoint - centreOf(t);
        move(target - offset);
        move(target - offset + eng::Vec2{0.5f, 0});
    }
    // Picks the tool up, sweeps its tip over the part's rectangle (grown by margin) row by row
    // and lets go. The rectangle is taken after the pick-up, which may move the car.
    void scrub(ToolLayer& t, int partTag, float step, float margin = 10) {
        press(centreOf(t));
        eng::Rect area = screenRectOf(partTag);
        area = {area.getMinX() - margin, area.getMinY() - margin, area.size.width + 2 * margin,
                area.size.height + 2 * margin};
        const eng::Vec2 offset = *t.toolPoint - centreOf(t);
        bool right = true;
        for (float y = area.getMinY(); y <= area.getMaxY() + step; y += step) {
            for (float i = 0; i <= area.size.width + step; i += step) {
                const float x = right ? area.getMinX() + i : area.getMaxX() - i;
                move(eng::Vec2{x, y} - offset);
            }
            right = !right;
        }
        const eng::Vec2 end = centreOf(t);
        move(end + eng::Vec2{0.5f, 0});
        release(end);
        harness.step(0.6f);
    }

    // Touches the box of toolbox 1, which hands over to toolbox 2.
    void switchToToolboxTwo() {
        tap(centreOf(*spa->toolbox1->getTool(1, 1)));
        harness.step(2.5f);
    }
    size_t effects(const std::string& file) const { return harness.audio().countEffect(file); }
    bool progressShown() const {
        return spa->mainLayer->getChildByTag(spaTags::ProgressBarBg)->isVisible();
    }

    // The rectangle of a part of the model on the screen.
    eng::Rect screenRectOf(int tag) const {
        const eng::Node& p = *spa->part(tag);
        return p.getParent()->nodeToWorldTransform().applyToRect(p.getBoundingBox());
    }

    bwtest::GameHarness harness;
    std::shared_ptr<SpaScene> spa;
};

} // namespace spatest
