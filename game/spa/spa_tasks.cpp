// The visit as a whole: the tools are wired at entry, the reset puts the dirty
// car back (also at every entry), and the forward button leads on to the car
// selection.
#include "game/spa/spa_scene.h"

#include "engine/action.h"
#include "engine/director.h"
#include "game/content/spa_tags.h"
#include "game/content/spa_toolboxes.h"
#include "game/core/config_preload.h"
#include "game/core/device_profile.h"
#include "game/core/navigation.h"
#include "game/menus/config_popup.h"
#include "game/menus/menu_layer.h"
#include "game/ui/check_list.h"
#include "game/ui/picture_let_go.h"
#include "game/ui/scratch_layer.h"
#include "game/ui/tool_layer.h"

// Connects each tool found in its slot with the wiring named in its task row; a slot without a
// tool is passed over. Slot 1 of each box is the button to the other box.
void SpaScene::wireTools() {
    cureBurst = eng::ParticleSystem::create("particles/curedParticles.plist");
    cureBurst->setPositionType(eng::ParticleSystem::PositionType::Free);
    cureBurst->setPosition(445, 880);
    cureBurst->stopSystem();
    modelLayer->addChild(cureBurst, 2000, spaTags::Particles);

    for (int box = 1; box <= 2; ++box) {
        if (ToolLayer* button = tool(box, 1))
            wireToolboxButton(*button, box);
        for (const SpaTask& task : spaTasks())
            if (ToolLayer* t = task.toolbox == box ? tool(box, task.slot) : nullptr) {
                // Registers the shared touch actions ahead of those the task's own wiring adds.
                wireHolding(*t);
                (this->*task.wire)(*t);
            }
    }
}

void SpaScene::wireHolding(ToolLayer& tool) {
    // A tool whose task leaves it where it was let go stays in sight.
    tool.restBounds = eng::Rect{G::visibleOrigin.x, G::visibleOrigin.y, G::visibleSize.width,
                                G::visibleSize.height};
    // ... off the buttons and the other tools' places, or it would take their taps, or hide
    // under them.
    tool.restKeepsOff = [this, held = &tool] { return placesToKeepClear(*held); };
    // These two keep the state's record of a held tool, for which a requested box switch waits.
    tool.addTouchBeganAction([this](ToolLayer&, float, float) { state.toolTaken(); });
    tool.addTouchEndedAction([this](ToolLayer&, float, float) { state.toolReleased(); });
}

// Collects the screen rectangles a tool must not come to rest on: the visible menu buttons, and
// the other visible tools of each visible box. Built anew at each call, since tools move and boxes
// change.
std::vector<eng::Rect> SpaScene::placesToKeepClear(const ToolLayer& held) const {
    std::vector<eng::Rect> places;
    for (const LayerPtr& button : menu->getTouchResponders())
        if (button->isVisible())
            places.push_back(button->reachOnScreen());
    for (int box = 1; box <= 2; ++box) {
        if (!toolbox(box).isVisible())
            continue;
        // Stops at the first slot without a tool, so the slots of a box must be filled without
        // gaps.
        for (int slot = 1; ToolLayer* t = tool(box, slot); ++slot) {
            if (t == &held || !t->isVisible())
                continue;
            const eng::Rect now = t->reachOnScreen();
            places.push_back(now);
            // Where it comes back to after use, which it may have left for now.
            if (t->originalPosition && t->getParent()) {
                // The way home is measured on the screen and shifts the present rectangle: a tool
                // at x 300 whose home is x 100 also reserves the place 200 to the left. For a tool
                // already at home both rectangles are the same.
                const eng::Vec2 by = t->getParent()->convertToWorldSpace(*t->originalPosition) -
                                     t->getParent()->convertToWorldSpace(t->getPosition());
                places.push_back({now.origin + by, now.size});
            }
        }
    }
    return places;
}

// Takes touches from the closing box and frees its parked tool before the animation starts, so
// that no bottle or pump stays fixed over the car.
void SpaScene::handOverToolbox(int from, int to) {
    SpaToolBox& closing = toolbox(from);
    SpaToolBox& opening = toolbox(to);
    closing.isTouchEnabled = false;
    unparkToolsOf(from);
    opening.isTouchEnabled = true;
    closing.canOpenAnotherToolBox = true;
    config_bench::swithToolBox(closing, opening);
}

// Makes the car dirty again, layer by layer, and undoes what a half-finished task may have left,
// such as the toothbrush's close view. Ticks, tins, leaves and toolboxes are handled by onReset.
void SpaScene::resetCarState() {
    landedLeafCount = 0;
    if (ScratchLayer* foam = scratch(spaTags::ScratchDirt)) {
        foam->reset();
        foam->setVisible(true);
    }
    for (int tag : {spaTags::ScratchHurt, spaTags::ScratchMud, spaTags::ScratchWheels,
                    spaTags::ScratchYellowteeth, spaTags::ScratchTeethMask, spaTags::ScratchWax})
        if (ScratchLayer* layer = scratch(tag))
            layer->reset();
    // Clears the flags and strokes and stops the visit clock. A pump stroke left running would put
    // a fuller tyre over the flat ones set next, and a rinse would still tick its task.
    state.reset();
    for (int tyre = 1; tyre <= 2; ++tyre)
        if (auto* wheel = dynamic_cast<eng::Sprite*>(part(spaTags::tyre[tyre - 1])))
            picture_let_go::replace(*wheel, spa_model::flatTyre(car, tyre));
    showPart(spaTags::DirtyEarsL);
    sendTrayOut();
    if (eng::Node* paste = part(spaTags::ScratchTeethMask))
        paste->setVisible(true);
    // The rinse hides the yellow teeth and the toothbrush raises them to order 8; both are undone
    // here.
    if (eng::Node* yellow = part(spaTags::ScratchYellowteeth)) {
        yellow->setVisible(true);
        yellow->setLocalZOrder(0);
    }
    showPart(spaTags::Dust);
    if (eng::Node* foam = part(spaTags::ScratchDirt))
        foam->setVisible(true);
    if (eng::Node* broom = part(spaTags::Broom))
        broom->stopAllActions();
    // A broom stopped mid-sweep goes back to its corner, so the next sweep starts
    // there.
    restBroom();
    setFaceExpression(1);
    paintFixed = false;
    // Returns from the toothbrush's close view to the normal size and place in half a second.
    modelLayer->runAction(
        eng::Spawn({eng::ScaleTo(0.5f, setup.modelScale), eng::MoveTo(0.5f, modelHome())}));
}

// The car goes first, because that stops the timelines which could still tick a task; the check
// list is cleared after it.
void SpaScene::onReset() {
    resetCarState();
    checkList->resetAll();
    placeSpriteItems(spa_model::tinSet(car), *modelLayer);
    placeFrameItems(spa_model::leafSet(car), *modelLayer);
    toolbox1->recoveAllTools();
    toolbox2->recoveAllTools();
    // The state's reset leaves the toolbox alone, so the first box is asked for here. During a
    // running hand-over the request waits its turn.
    state.requestToolbox(1);
}

// Asks before leaving; an answer other than "yes" does nothing here.
void SpaScene::onForward() {
    menu->showPopup([this](std::function<void()> close) {
        return config_popup::createRemind(close, [this](const std::string& answer) {
            if (answer != "yes")
                return;
            // The change of screen is passed to the farewell as a callback. The bubbles start only
            // if the farewell reports that it has begun.
            const bool leaving = menu->startFarewell(2, [] {
                const config_preload::PreloadSet chars = config_preload::characters();
                G::goTo(G::Screen::CarSelection,
                        {chars.images, chars.sounds, chars.musics, AdKind{}}, 0.2f);
            });
            if (leaving)
                bubbles->resetSystem();
        });
    });
}
