// Tools worked by tapping: the eye-drop bottle parks over the red eyes and
// gives three drops, the pump parks at each flat tyre and takes three strokes
// per tyre, the perfume sprays while held; and the box at the top of each
// toolbox switches to the other box.
#include "game/spa/spa_scene.h"

#include "engine/action.h"
#include "engine/director.h"
#include "game/content/config_tools.h"
#include "game/content/spa_tags.h"
#include "game/content/spa_toolboxes.h"
#include "game/core/device_profile.h"
#include "game/core/voice_director.h"
#include "game/ui/picture_let_go.h"
#include "game/ui/tool_layer.h"

namespace {

// The tool's instruction waits for the voice speaking; its effects play at once.
void play(const std::string& sound) {
    G::playSound(sound, G::Line::Instruction);
}

constexpr int tagLevel = 50, tagLevelMark = 55, tagDrop = 60;
constexpr float bottleRestScale = 0.3f, bottleHeldScale = 0.6f;
// A parked tool stands over the tools resting in its box.
constexpr int kParkedZ = 50;
// The pump's way to a valve, and one stroke of it.
constexpr int kParkMoveTag = 7311, kStrokeTag = 7312;

void setNormalImage(ToolLayer& tool, const std::string& image) {
    tool.setStateSprite(image, "normal");
}

// Places a sprite by its lower-left corner by adding half its size: a 20 by 100 picture at {18, 2}
// gets the position {28, 52}.
eng::SpritePtr cornerSprite(const std::string& image, eng::Vec2 corner) {
    auto sprite = eng::Sprite::create(image);
    const eng::Size s = sprite->getContentSize();
    sprite->setPosition(corner.x + s.width / 2, corner.y + s.height / 2);
    return sprite;
}

} // namespace

// Gives the red eyes' rectangle in toolbox1's coordinates, the space in which the bottle is tested
// and parked; empty when there is no overlay.
eng::Rect SpaScene::eyeTarget() const {
    eng::Node* overlay = part(spaTags::DirtyEarsL);
    if (!overlay)
        return {};
    // Where the eyes are drawn now: the toothbrush's close view moves and scales the car.
    const eng::Vec2 centre = toolbox1->convertToNodeSpace(
        overlay->getParent()->convertToWorldSpace(overlay->getPosition()));
    // The size takes the model's scale, while the margins come off afterwards and stay constant. A
    // 100 by 60 overlay at scale 2 becomes 200 by 120, and the target 190 by 100 around the same
    // centre.
    const eng::Size s = overlay->getContentSize() * modelLayer->getScale();
    return {centre.x - (s.width - 10) / 2, centre.y - (s.height - 20) / 2, s.width - 10,
            s.height - 20};
}

// Fixes a tool to its working place, so that touches click it instead of dragging it. The caller
// sets the position, the click handler and restoreOnTouchEnded itself; unparkTool undoes all of
// this except the position.
void SpaScene::parkTool(ToolLayer& tool) {
    tool.moveOnTouch = false;
    tool.autoChangeOriginalPosition = false;
    // Drawn, and so touched, over the tools resting in the box.
    tool.setLocalZOrder(kParkedZ);
    tool._toolOrigZOrder = kParkedZ;
}

// Makes a parked tool draggable again. The pump's move is stopped too, or it would go on
// travelling to the valve after being freed. restZ is the order noted at wiring, before the first
// parking.
void SpaScene::unparkTool(ToolLayer& tool, int restZ) {
    tool.stopActionByTag(kParkMoveTag);
    tool.clickHandler = nullptr;
    tool.moveOnTouch = true;
    tool.restoreOnTouchEnded = true;
    tool.autoChangeOriginalPosition = true;
    tool.setLocalZOrder(restZ);
    tool._toolOrigZOrder = restZ;
}

// Frees the parked tool of a box that is closing. Progress is kept: neither dropCount_ nor the
// tyre strokes change, so the bottle goes on with its second drop after one was given, and the
// pump returns to the first tyre that is not full.
void SpaScene::unparkToolsOf(int box) {
    if (box == 1) {
        if (ToolLayer* bottle = tool(1, 6); bottle && !bottle->moveOnTouch) {
            unparkTool(*bottle, bottleRestZ_);
            bottle->setScale(bottleRestScale);
        }
    } else if (ToolLayer* pump = tool(2, 3); pump && pumpParked_) {
        pumpParked_ = false;
        // Zero stands for no tyre, so the next approach is a straight move and not a hop.
        pumpAt_ = 0;
        unparkTool(*pump, pumpRestZ_);
        setNormalImage(*pump, "spa/toolbox/8a.png");
    }
}

// Dragging the bottle onto the eyes parks it, clicks then give the drops, the third drop frees it,
// and the touch-ended action ticks the task and refills the bottle.
void SpaScene::wireEyeDrops(ToolLayer& bottle) {
    wireEyeFollowing(bottle);
    if (!part(spaTags::DirtyEarsL))
        return;
    bottleRestZ_ = bottle.getLocalZOrder();

    // The liquid level shrinks towards the bottom of the bottle as drops are
    // given.
    auto level = eng::Sprite::create("spa/toolbox/5d.png");
    level->setAnchorPoint({0.5f, 0});
    level->setPosition(18 + level->getContentSize().width / 2, 14);
    bottle.addChild(level, 1, tagLevel);
    bottle.addChild(cornerSprite("spa/toolbox/5e.png", {18, 2}), 1, tagLevelMark);
    auto drop = eng::Sprite::create("spa/toolbox/5f.png");
    drop->setAnchorPoint({0.5f, 1});
    drop->setPosition(27, 6);
    drop->setVisible(false);
    bottle.addChild(drop, 1, tagDrop);
    bottle.setScale(bottleRestScale);

    // The drop handler is stored in the bottle itself, so it holds the bottle weakly; a shared
    // pointer would form a cycle.
    std::weak_ptr<eng::Node> weakBottle = bottle.weak();
    const auto giveDrop = [this, weakBottle](ButtonLayer&) {
        auto b = std::static_pointer_cast<ToolLayer>(weakBottle.lock());
        eng::Node* redEyes = part(spaTags::DirtyEarsL);
        if (!b || !redEyes)
            return;
        eng::Node* lvl = b->getChildByTag(tagLevel);
        // The first two drops each take a third off the level and 85 off the red's opacity: 255,
        // 170, 85. The third takes the last branch, which sets the count back to 0.
        ++dropCount_;
        if (dropCount_ == 1) {
            lvl->setScaleY(2.0f / 3);
            redEyes->setOpacity(170);
        } else if (dropCount_ == 2) {
            lvl->setScaleY(1.0f / 3);
            redEyes->setOpacity(85);
        } else {
            dropCount_ = 0;
            b->clickHandler = nullptr;
            // Restored although the overlay is hidden next: the reset shows the same node again,
            // and its eyes would otherwise come back faded to 85.
            redEyes->setOpacity(255);
            hidePart(spaTags::DirtyEarsL);
            lvl->setScaleY(0);
            b->moveOnTouch = true;
            b->restoreOnTouchEnded = true;
            // Only the flag is set here; the touch-ended action reads it and then ticks the task.
            state._toolUsedDone[5] = true;
        }
        if (eng::Node* d = b->getChildByTag(tagDrop)) {
            // A drop still growing is stopped first, or its pending hide could cut the new one
            // short.
            d->stopAllActions();
            d->setScale(0);
            d->setVisible(true);
            d->runAction(eng::Sequence({eng::ScaleTo(0.25f, 1), eng::Hide()}));
        }
        setNormalImage(*b, "spa/toolbox/5c.png");
        ToolLayer* raw = b.get();
        b->runAction(eng::Sequence({eng::DelayTime(0.25f), eng::CallFunc([raw] {
                                        setNormalImage(*raw, "spa/toolbox/5b.png");
                                    })}));
    };

    // Until the task is done the bottle stays where it is let go, so that it can hang over the
    // eyes between drops. The instruction is spoken only while no drop has been given.
    bottle.addTouchBeganAction([this](ToolLayer& b, float, float) {
        setNormalImage(b, "spa/toolbox/5b.png");
        if (!state._toolUsedDone[5]) {
            b.restoreOnTouchEnded = false;
            if (dropCount_ == 0)
                play("sfx/spa/6 - Eye drop can cure the red eyes.mp3");
        }
        b.setScale(bottleHeldScale);
    });
    // Parks the bottle as soon as its tool point is over the eyes, with the finger still down.
    // Once moveOnTouch is false it is parked already, and further movement is ignored here.
    bottle.addTouchMovedAction([this, giveDrop](ToolLayer& b, float, float) {
        eng::Node* redEyes = part(spaTags::DirtyEarsL);
        if (state._toolUsedDone[5] || !b.moveOnTouch || !b.toolPoint || !redEyes ||
            !redEyes->isVisible())
            return;
        const eng::Rect eyes = eyeTarget();
        if (!eyes.containsPoint(toolbox1->convertToNodeSpace(*b.toolPoint)))
            return;
        b.setPosition(eyes.getMidX(), eyes.getMinY() + 0.75f * b.getContentSize().height);
        parkTool(b);
        b.clickHandler = giveDrop;
    });
    // Before the third drop a release changes nothing here, so the bottle keeps its larger size.
    // Afterwards each release, later uses included, refills the level and restores the resting
    // order and size.
    bottle.addTouchEndedAction([this](ToolLayer& b, float, float) {
        if (!state._toolUsedDone[5])
            return;
        if (eng::Node* lvl = b.getChildByTag(tagLevel))
            lvl->setScaleY(1);
        setNormalImage(b, "spa/toolbox/5b.png");
        unparkTool(b, bottleRestZ_);
        markDone(5);
        b.setScale(bottleRestScale);
    });
}

// The valve offset is added in the model's space and so grows with the car, while the step of
// {-48, 36} is added after the conversion and does not. The tyre must be 1 or 2, as it indexes the
// tag table.
eng::Vec2 SpaScene::valveOf(int tyre) const {
    eng::Node* wheel = part(spaTags::tyre[tyre - 1]);
    if (!wheel)
        return {};
    const spa_model::CarPoints points = spa_model::carPoints(car);
    const eng::Vec2 offset = tyre == 1 ? points.valveOffset1 : points.valveOffset2;
    // Beside the tyre as it is drawn now, wherever the car stands and however large.
    const eng::Vec2 screen =
        modelLayer->convertToWorldSpace(wheel->getPosition() + offset) + eng::Vec2{-48, 36};
    return toolbox2->convertToNodeSpace(screen);
}

// Tyre 1 comes first: strokes of {3, 1} give 2, and {3, 3} give nothing.
std::optional<int> SpaScene::flatTyre() const {
    for (int tyre = 1; tyre <= 2; ++tyre)
        if (state.tyreStrokes[size_t(tyre - 1)] < SpaState::kStrokesPerTyre)
            return tyre;
    return std::nullopt;
}

// The first touch parks the pump and sends it to a tyre; clicks then give the strokes, and it
// moves on by itself when a tyre is full.
void SpaScene::wireTyrePump(ToolLayer& pump) {
    wireEyeFollowing(pump);
    // Longer than the timeline of one stroke, which takes 0.2 + 0.2 = 0.4 seconds.
    pump.minClickInterval = 0.5f;
    if (!part(spaTags::tyre[0]) || !part(spaTags::tyre[1]))
        return;
    pumpRestZ_ = pump.getLocalZOrder();

    pump.addTouchBeganAction([this](ToolLayer& p, float, float) {
        setNormalImage(p, "spa/toolbox/8b.png");
        if (state._toolUsedDone[8] || pumpParked_)
            return;
        play("sfx/spa/11 - Let's fix the punctured tier.mp3");
        // Set before moveToFlatTyre, which clears it again when no tyre is flat. That happens
        // after a box switch during the very last stroke: the strokes are full but the task is not
        // yet marked, and this touch completes it.
        pumpParked_ = true;
        p.restoreOnTouchEnded = false;
        parkTool(p);
        moveToFlatTyre(p);
    });
    pump.addTouchEndedAction([this](ToolLayer& p, float, float) {
        if (!state._toolUsedDone[8])
            return;
        setNormalImage(p, "spa/toolbox/8a.png");
        p.autoChangeOriginalPosition = true;
        markDone(8);
    });
}

void SpaScene::moveToFlatTyre(ToolLayer& pump) {
    const std::optional<int> tyre = flatTyre();
    if (!tyre) {
        // Both tyres show full: the task is done now, not at some later release.
        pumpParked_ = false;
        pumpAt_ = 0;
        unparkTool(pump, pumpRestZ_);
        state._toolUsedDone[8] = true;
        markDone(8);
        return;
    }
    const eng::Vec2 target = valveOf(*tyre);
    pump.stopActionByTag(kParkMoveTag);
    // Coming from its box the pump glides to the valve; between tyres it makes three hops. JumpBy
    // takes a distance, hence the subtraction: from x 500 to x 300 it gets -200.
    eng::FinitePtr move =
        pumpAt_ == 0 ? eng::MoveTo(1, target) : eng::JumpBy(1, target - pump.getPosition(), 40, 3);
    move->setTag(kParkMoveTag);
    pump.runAction(move);
    // Set when the move starts, so a click on the pump while it is still travelling already counts
    // for the new tyre.
    pumpAt_ = *tyre;
    ToolLayer* self = &pump;
    pump.clickHandler = [this, self](ButtonLayer&) { pumpStroke(*self); };
}

void SpaScene::pumpStroke(ToolLayer& pump) {
    const int tyre = pumpAt_;
    int& strokes = state.tyreStrokes[size_t(tyre - 1)];
    eng::Node& clock = *state.visitClock();
    if (tyre == 0 || strokes >= SpaState::kStrokesPerTyre || clock.getActionByTag(kStrokeTag))
        return;
    // The timeline keeps this copy to pick the picture of its own push: stroke 1 shows steps[0],
    // stroke 3 shows steps[2]. The list therefore needs a picture for each stroke.
    const int stroke = ++strokes;
    const std::vector<std::string> steps = spa_model::tyreSteps(car, tyre);
    const int tyreTag = spaTags::tyre[tyre - 1];
    ToolLayer* self = &pump;
    auto timeline = eng::Sequence({
        eng::DelayTime(0.2f),
        eng::CallFunc([this, self, steps, stroke, tyreTag] {
            // Each push puffs air into the tyre.
            play("sfx/tool/pump.mp3");
            setNormalImage(*self, "spa/toolbox/8c.png");
            if (auto* wheel = dynamic_cast<eng::Sprite*>(part(tyreTag)))
                picture_let_go::replace(*wheel, steps[size_t(stroke - 1)]);
        }),
        eng::DelayTime(0.2f),
        eng::CallFunc([this, self, tyre] {
            // A pump freed by a box switch during the stroke must not be sent on to the next tyre,
            // hence the check of pumpParked_ below.
            setNormalImage(*self, "spa/toolbox/8b.png");
            if (pumpParked_ && state.tyreStrokes[size_t(tyre - 1)] >= SpaState::kStrokesPerTyre)
                moveToFlatTyre(*self);
        }),
    });
    timeline->setTag(kStrokeTag);
    // On the visit's clock: a reset that lets the tyres down again also stops the stroke.
    clock.runAction(timeline);
}

// Sprays for as long as the touch lasts. No amount is measured: a release marks the task done,
// however short the touch was.
void SpaScene::wirePerfume(ToolLayer& perfume) {
    wireEyeFollowing(perfume);
    config_tools::playSoundOnPickup(perfume, "sfx/tool/perfume.mp3", true);
    perfumeSparkle_ = eng::ParticleSystem::create(
        G::iOSValue2("particles/dressblink.plist", "particles/dressblink-ipad.plist"));
    perfumeSparkle_->setPosition(G::canvasCenter);
    perfumeSparkle_->stopSystem();
    modelLayer->addChild(perfumeSparkle_, 100);
    auto spray = eng::ParticleSystem::create("particles/spraying.plist");
    // Free particles stay where they were sprayed when the bottle moves on.
    spray->setPositionType(eng::ParticleSystem::PositionType::Free);
    spray->setPosition(perfume.toolPointLocal);
    spray->stopSystem();
    perfume.addChild(spray, 10);
    std::weak_ptr<eng::ParticleSystem> particlObj = spray;

    perfume.addTouchBeganAction([this, particlObj](ToolLayer& p, float, float) {
        setNormalImage(p, "spa/toolbox/12b.png");
        if (auto s = particlObj.lock())
            s->resetSystem();
        setFaceExpression(2);
    });
    perfume.addTouchEndedAction([this, particlObj](ToolLayer& p, float, float) {
        setNormalImage(p, "spa/toolbox/12a.png");
        setFaceExpression(1);
        if (auto s = particlObj.lock())
            s->stopSystem();
        markDone(12);
        perfumeSparkle_->resetSystem();
        perfumeSparkle_->scheduleOnce([this] { perfumeSparkle_->stopSystem(); }, 1.2f,
                                      "sparkleOff");
    });
}

void SpaScene::wireToolboxButton(ToolLayer& button, int box) {
    // Asks for the other box by number and not for a change, so a second tap on the same button
    // repeats the wish instead of reversing it.
    button.clickHandler = [this, box](ButtonLayer&) {
        toolbox(box).canOpenAnotherToolBox = true;
        state.requestToolbox(box == 1 ? 2 : 1);
    };
}
