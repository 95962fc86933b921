// The car is alive: its eyes follow the finger, it blinks every few seconds, it
// shuts its eyes while something is done to it, and it smiles, laughs or pulls
// a face.
#include "game/spa/spa_scene.h"

#include "engine/action.h"
#include "game/content/spa_tags.h"
#include "game/ui/sprite_layer.h"

#include <cmath>

namespace {

// Tag of the repeating blink on the shut-eye part; at most one runs at a time.
constexpr int winkingAction = 7001;

} // namespace

void SpaScene::setFaceExpression(int kind) {
    if (kind < 1 || kind > 3)
        return;
    const int mouths[] = {spaTags::FaceExpressionDefault, spaTags::FaceExpressionLaugh,
                          spaTags::FaceExpressionHate};
    const int eyes[] = {spaTags::FaceExpressionDefault1, spaTags::FaceExpressionLaugh1,
                        spaTags::FaceExpressionHate1};
    for (int k = 0; k < 3; ++k) {
        for (int tag : {mouths[k], eyes[k]})
            if (eng::Node* p = part(tag))
                p->setVisible(k == kind - 1);
    }
}

void SpaScene::setBlinking(bool on) {
    eng::Node* closed = part(spaTags::ClosedEye);
    eng::Node* blink = part(spaTags::blinkEye);
    if (!closed || !blink)
        return;
    closed->stopActionByTag(winkingAction);
    if (!on) {
        closed->setVisible(true);
        blink->setVisible(true);
        return;
    }
    closed->setVisible(false);
    blink->setVisible(false);
    // Open for 3.5 s, then shut for 0.25 s (both parts carry the same shut-eye
    // picture).
    auto loop = eng::RepeatForever(eng::Sequence({
        eng::CallFunc([closed, blink] {
            closed->setVisible(false);
            blink->setVisible(false);
        }),
        eng::DelayTime(3.5f),
        eng::CallFunc([closed, blink] {
            blink->setVisible(true);
            closed->setVisible(false);
        }),
        eng::DelayTime(0.1f),
        eng::CallFunc([closed, blink] {
            closed->setVisible(true);
            blink->setVisible(false);
        }),
        eng::DelayTime(0.15f),
    }));
    loop->setTag(winkingAction);
    closed->runAction(loop);
}

void SpaScene::updateEyesPosition(float x, float y) {
    eng::Node* pupils = part(spaTags::pupilla);
    if (!pupils)
        return;
    // The touch is in screen coordinates and the rest position in model
    // coordinates; only the direction matters, so they are compared as they are.
    const float a = std::atan2(y - pupilRest_.y, x - pupilRest_.x);
    pupils->setPosition(pupilRest_.x + 6 * std::cos(a), pupilRest_.y + 6 * std::sin(a));
}

void SpaScene::restEyes() {
    if (eng::Node* pupils = part(spaTags::pupilla))
        pupils->setPosition(pupilRest_);
}

void SpaScene::moveEyes() {
    eng::Node* pupils = part(spaTags::pupilla);
    if (!pupils || eyesFollowing_)
        return;
    eyesFollowing_ = true;
    pupilRest_ = pupils->getPosition();
    for (Layer* layer : {static_cast<Layer*>(this), static_cast<Layer*>(modelLayer.get())}) {
        layer->touchBeganHandler = [this](Layer&, float x, float y) -> std::optional<bool> {
            updateEyesPosition(x, y);
            return std::nullopt;
        };
        layer->touchMovedHandler = [this](Layer&, float x, float y) { updateEyesPosition(x, y); };
        layer->touchEndedHandler = [this](Layer&, float, float) { restEyes(); };
    }
}
