// The leaf tool brushes five leaves off the car; each jumps, spins and drops to
// the ground, and when the last has landed a broom hops in and sweeps them off
// the screen.
#include "game/spa/spa_scene.h"

#include "engine/action.h"
#include "engine/director.h"
#include "game/content/spa_tags.h"
#include "game/core/device_profile.h"
#include "game/core/play_state.h"
#include "game/core/voice_director.h"
#include "game/ui/tool_layer.h"

namespace {

// A leaf can be hit from this far outside its picture.
constexpr float leafReach = 35;
// Each endless broom action has its own tag so that sweepStep can stop all three once the broom
// has left the screen.
constexpr int broomRocking = 7101, broomSweep = 7102, broomFrames = 7103;

// The tool's instruction waits for the voice speaking; its effects play at once.
void play(const std::string& sound) {
    G::playSound(sound, G::Line::Instruction);
}

} // namespace

// Pressing the tool shuts the car's eyes until release; moving it knocks leaves off. A leaf's fall
// runs as actions on the leaf itself, so it goes on after the finger lifts.
void SpaScene::wireLeafTool(ToolLayer& tool) {
    tool.addTouchBeganAction([this](ToolLayer& t, float, float) {
        play("sfx/spa/1 - It's time to clean up the leaves!.mp3");
        t.setStateSprite("spa/toolbox/1b.png", "normal");
        setBlinking(false);
    });
    tool.addTouchMovedAction([this](ToolLayer& t, float, float) {
        if (!t.toolPoint)
            return;
        const std::vector<eng::Node*> leaves = collectItems(spa_model::leafSet(car), *modelLayer);
        const int n = int(leaves.size());
        for (eng::Node* leaf : leaves) {
            const eng::Size s = leaf->getContentSize();
            // The box is in the leaf's own coordinates: a 60 by 40 leaf is hit from -35 to 95
            // across and from -35 to 75 up.
            const eng::Rect reach{-leafReach, -leafReach, s.width + 2 * leafReach,
                                  s.height + 2 * leafReach};
            if (!reach.containsPoint(leaf->convertToNodeSpace(*t.toolPoint)))
                continue;
            // A fallen leaf under the tool ends the search for this move; leaves later in the list
            // are tested again on the next one.
            if (isDrop(*leaf))
                break;
            leaf->stopAllActions();
            eng::Node* self = leaf;
            leaf->runAction(eng::RotateBy(0.8f, 100));
            // The target x is read before the jump starts, so the leaf drifts 20 right and then
            // falls back to its old x. The last turn undoes the 100 degrees of the spin running
            // alongside.
            leaf->runAction(eng::Sequence({
                eng::JumpBy(0.5f, {20, 80}, 50, 1),
                eng::MoveTo(1.5f, {leaf->getPositionX(), setup.leafGroundY}),
                eng::RotateBy(0.2f, -100),
                eng::CallFunc([this, self, n] {
                    setDrop(*self, true);
                    // Only the landing that brings the count to n goes on: with five leaves, the
                    // fifth starts the broom and marks the task done, without waiting for the
                    // sweep to end.
                    if (++landedLeafCount != n)
                        return;
                    startBroom();
                    state._toolUsedDone[1] = true;
                    markDone(1);
                    if (car == 1 || car == 3)
                        G::playSound(G::carFeelingVoice("better", G::characterId));
                }),
            }));
            // Marked at the hit, not only on landing: otherwise the next move would restart the
            // flight of a leaf still in the air.
            setDrop(*leaf, true);
            play("sfx/tool/hair.mp3");
        }
    });
    tool.addTouchEndedAction([this](ToolLayer& t, float, float) {
        t.setStateSprite("spa/toolbox/1a.png", "normal");
        setBlinking(true);
    });
}

void SpaScene::startBroom() {
    auto* broom = dynamic_cast<eng::Sprite*>(part(spaTags::Broom));
    if (!broom)
        return;
    broom->setVisible(true);
    broom->runAction(eng::Sequence({
        eng::JumpBy(0.5f, {-G::canvasSize.width / 2, 0}, 50, 3),
        eng::CallFunc([this, broom] {
            // These loops never finish, so they start from a callback after the hops instead of
            // being steps of the sequence.
            auto rocking = eng::RepeatForever(
                eng::Sequence({eng::RotateBy(0.5f, 20), eng::RotateBy(0.4f, -20)}));
            rocking->setTag(broomRocking);
            broom->runAction(rocking);

            // Moves 40 every 0.25 s, 160 a second, and checks the leaves and the screen's edge
            // after each step.
            auto sweep = eng::RepeatForever(
                eng::Sequence({eng::MoveBy(0.25f, {40, 0}),
                               eng::CallFunc([this, broom] { sweepStep(*broom); })}));
            sweep->setTag(broomSweep);
            broom->runAction(sweep);

            auto& cache = eng::Director::getInstance().getSpriteFrameCache();
            cache.addSpriteFramesWithFile("spa/toolbox/bloomAnimation.plist");
            std::vector<eng::SpriteFramePtr> frames;
            for (const char* name : {"blooma.png", "bloomb.png", "bloomc.png"})
                if (auto frame = cache.getSpriteFrameByName(name))
                    frames.push_back(frame);
            // Without any frames the broom still rocks and sweeps, just with a still picture.
            if (!frames.empty()) {
                auto animate =
                    eng::RepeatForever(eng::Animate(eng::Animation::create(frames, 0.6f)));
                animate->setTag(broomFrames);
                broom->runAction(animate);
            }
        }),
    }));
}

void SpaScene::sweepStep(eng::Sprite& broom) {
    if (broom.getPositionX() >= G::canvasSize.width + broom.getContentSize().width) {
        for (int tag : {broomRocking, broomSweep, broomFrames})
            broom.stopActionByTag(tag);
        restBroom();
        return;
    }
    // A leaf 60 wide at x 300 is pushed once the broom reaches 240. Pushes last two steps, so they
    // overlap.
    for (eng::Node* leaf : collectItems(spa_model::leafSet(car), *modelLayer))
        if (leaf->getPositionX() - leaf->getContentSize().width <= broom.getPositionX())
            leaf->runAction(eng::MoveBy(0.5f, {40, 0}));
}

void SpaScene::restBroom() {
    eng::Node* broom = part(spaTags::Broom);
    if (!broom)
        return;
    broom->setVisible(false);
    const eng::Size s = broom->getContentSize();
    // The setup holds the corner; half the size is added to place the broom by its centre.
    broom->setPosition(setup.cood_broom_x + s.width / 2, setup.cood_broom_y + s.height / 2);
    // The rocking may have been stopped mid-swing, leaving a tilt.
    broom->setRotation(0);
}
