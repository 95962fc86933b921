/*
 * Remembers the scene that take() used, so giveBack() reaches that one even if another runs by
 * then.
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
    scene_ = scene->weak();
    scene->takeTouches(delegate);
    if (tag >= 0)
        scene->addChild(card, z, tag);
    else
        scene->addChild(card, z);
    return true;
}

void TouchTakeover::giveBack(TouchDelegate* delegate) {
    // Once the scene is gone lock() gives null, and just the reset is left to do.
    if (auto scene = std::dynamic_pointer_cast<Scene>(scene_.lock()))
        scene->giveBackTouches(delegate);
    scene_.reset();
}

} // namespace eng
