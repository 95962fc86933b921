// The tweezers pick five tins off the car one at a time and drop each into the
// tray that slides in from the right; when all are in and the tweezers are let
// go, the tray leaves.
#include "game/spa/spa_scene.h"

#include "engine/action.h"
#include "engine/director.h"
#include "game/content/spa_tags.h"
#include "game/core/voice_director.h"
#include "game/ui/sprite_layer.h"
#include "game/ui/tool_layer.h"

namespace {

// The tool's instruction waits for the voice speaking; its effects play at once.
void play(const std::string& sound) {
    G::playSound(sound, G::Line::Instruction);
}

// The tray's basin, in the tray's own coordinates: a held tin over it drops in.
bool overBasin(eng::Vec2 p) {
    // There is no limit on the right: (50, 80) and (300, 140) count as over the basin, (49, 100)
    // does not.
    return p.x >= 50 && p.y >= 80 && p.y <= 140;
}
constexpr float basinFloor = 95;

} // namespace

// A tin is flagged when it is picked up, not when it lands, so one still held by the tweezers is
// counted too. Code that needs all tins in the tray must also check hasWorm_.
int SpaScene::tinsTaken() const {
    int taken = 0;
    for (eng::Node* tin : collectItems(spa_model::tinSet(car), *modelLayer))
        taken += isDrop(*tin) ? 1 : 0;
    return taken;
}

void SpaScene::wireTweezers(ToolLayer& tool) {
    wireEyeFollowing(tool);
    // Counted once at wiring, as the total that tinsTaken is later compared with.
    startingTinCount_ = int(collectItems(spa_model::tinSet(car), *modelLayer).size());

    tool.addTouchBeganAction([this](ToolLayer& t, float, float) {
        play("sfx/spa/12 - Time to use the Tweezers.mp3");
        setFaceExpression(3);
        if (tinsTaken() < startingTinCount_) {
            // Stay where let go, still showing the pick-up picture.
            t.restoreOnTouchEnded = false;
            t.enableAutoState = false;
        }
        setBlinking(false);
        if (!trayIsIn)
            bringTrayIn();
    });
    // One move first tries to drop the held tin and then to pick up another, so both can happen in
    // the same call. hasWorm_ is true while a tin hangs from the tool and keeps it to one tin at a
    // time.
    tool.addTouchMovedAction([this](ToolLayer& t, float, float) {
        eng::Node* tray = trayLayer->getChildByTag(spaTags::staticTray);
        if (hasWorm_ && tray) {
            auto* held = dynamic_cast<eng::Sprite*>(t.getChildByTag(spaTags::HeldTin));
            // The flag is set but the picture is gone, so the flag is cleared and the tweezers can
            // pick up again.
            if (!held) {
                hasWorm_ = false;
            } else {
                // The held picture's position is in the tool's coordinates, so it goes through
                // world space into the tray's.
                const eng::Vec2 p =
                    tray->convertToNodeSpace(t.convertToWorldSpace(held->getPosition()));
                if (overBasin(p)) {
                    hasWorm_ = false;
                    t.setStateSprite("spa/toolbox/9b.png", "pickup");
                    // The copy is made first because it takes its frame from the held picture,
                    // which may not outlive its removal.
                    auto copy = eng::Sprite::createWithSpriteFrame(held->getSpriteFrame());
                    held->removeFromParent();
                    dropOnTray(copy, p, basinFloor, false);
                    // The last tin has just dropped, so the tool may go back to its place when let
                    // go.
                    if (tinsTaken() >= startingTinCount_)
                        t.restoreOnTouchEnded = true;
                }
            }
        }
        if (!t.toolPoint || hasWorm_)
            return;
        for (eng::Node* tin : collectItems(spa_model::tinSet(car), *modelLayer)) {
            const eng::Size s = tin->getContentSize();
            const eng::Vec2 local = tin->convertToNodeSpace(*t.toolPoint);
            // Taken tins stay in the model, only hidden, so without the isDrop test the same tin
            // could be picked up again.
            if (!eng::Rect{0, 0, s.width, s.height}.containsPoint(local) || isDrop(*tin))
                continue;
            play("sfx/sound effect/tweezers_arrow_pick_up.mp3");
            t.setStateSprite("spa/toolbox/9c.png", "pickup");
            eng::SpritePtr picture;
            if (auto* layer = dynamic_cast<SpriteLayer*>(tin); layer && layer->getSprite())
                picture = eng::Sprite::createWithSpriteFrame(layer->getSprite()->getSpriteFrame());
            else
                picture = eng::Sprite::create();
            // The picture becomes a child of the tool, at the tool's own point and drawn behind
            // it, and so moves along with it.
            picture->setScale(t.getScaleX(), t.getScaleY());
            picture->setPosition(t.toolPointLocal);
            t.addChild(picture, -1, spaTags::HeldTin);
            hasWorm_ = true;
            setDrop(*tin, true);
            tin->setVisible(false);
            // Where tins overlap, only the first match is taken.
            break;
        }
    });
    tool.addTouchEndedAction([this](ToolLayer& t, float, float) {
        setFaceExpression(1);
        setBlinking(true);
        // With five tins, picking up the fifth already makes the count 5. hasWorm_ holds the
        // finish back until that tin has dropped and the tool is released.
        if (tinsTaken() >= startingTinCount_ && !hasWorm_) {
            t.enableAutoState = true;
            markDone(9);
            sendTrayOut();
        }
    });
}
