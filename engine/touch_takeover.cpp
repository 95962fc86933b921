/*
 * Swaps the running scene's touch delegate for a card's and back, remembering the old one from
 * take until giveBack.
 */
#include "touch_takeover.h"

#include "director.h"
#include "scene.h"

namespace eng {

bool TouchTakeover::take(const std::shared_ptr<Node>& card, TouchDelegate* delegate, int z,
                         int tag) {
    Scene* scene = Director::getInstance().getRunningScene();
    if (!scene)
        return false;
    scene_ = scene;
    sceneRef_ = scene->weak();
    // Read before the next line replaces it.
    previous_ = scene->getTouchDelegate();
    scene->setTouchDelegate(delegate);
    if (tag >= 0)
        scene->addChild(card, z, tag);
    else
        scene->addChild(card, z);
    return true;
}

void TouchTakeover::giveBack(TouchDelegate* delegate) {
    // The weak reference is tested first, since scene_ may dangle once the scene is gone.
    if (!sceneRef_.expired() && scene_->getTouchDelegate() == delegate)
        scene_->setTouchDelegate(previous_);
    scene_ = nullptr;
    sceneRef_.reset();
    previous_ = nullptr;
}

} // namespace eng
