// The tray that slides in from the right: the tweezers drop the tins into it
// and the rinse cup stands on it.
#include "game/spa/spa_scene.h"

#include "engine/action.h"
#include "game/content/spa_tags.h"
#include "game/content/spa_toolboxes.h"
#include "game/core/device_profile.h"

namespace {

// The result is null when the layer has no such child, so the methods that move or fill the tray
// test it before going on.
eng::Node* trayOf(const Layer& trayLayer) {
    return trayLayer.getChildByTag(spaTags::staticTray);
}

// Takes the tray's position as its middle, so its left edge is x minus half the width. On a canvas
// 1000 wide, a tray 400 wide counts as off screen from x = 1200.
bool whollyOffScreen(const eng::Node& tray) {
    return tray.getPositionX() - tray.getContentSize().width / 2 >= G::canvasSize.width;
}

} // namespace

// Remembers the tray's x on the first call and returns that from then on. The slides are measured
// from it, so it has to be read before the tray first moves; the methods below call it ahead of
// their MoveTo. The tray is not tested for null here, so callers check it first.
float SpaScene::trayHomeX() {
    if (!trayHomeX_)
        trayHomeX_ = trayOf(*trayLayer)->getPositionX();
    return *trayHomeX_;
}

void SpaScene::bringTrayIn() {
    eng::Node* tray = trayOf(*trayLayer);
    if (!tray || !whollyOffScreen(*tray))
        return;
    const float home = trayHomeX();
    // Also ends a sendTrayOut slide that has left the screen but is still running. Its closing
    // step would otherwise empty the tray and clear trayIsIn after the new slide had begun. That
    // step is then skipped, so the loop below removes the old items itself.
    tray->stopAllActions();
    for (const auto& weakItem : trayItems_) {
        if (auto item = weakItem.lock()) {
            if (auto* layer = dynamic_cast<Layer*>(item.get()))
                toolbox1->removeFromTouchResponders(layer);
            item->removeFromParent();
        }
    }
    trayItems_.clear();
    // With home at 1200 and a width of 400 the tray stops at 800. trayIsIn turns true only when
    // the slide is over.
    tray->runAction(eng::Sequence(
        {eng::MoveTo(0.5f, {home - tray->getContentSize().width, tray->getPositionY()}),
         eng::CallFunc([this] { trayIsIn = true; })}));
}

// Without slideIn the point is not used: the item keeps its own position and the tray stays where
// it is.
void SpaScene::putOnTray(const std::shared_ptr<eng::Node>& item, eng::Vec2 point, bool slideIn,
                         int z, int tag) {
    eng::Node* tray = trayOf(*trayLayer);
    if (!tray || !item)
        return;
    const float home = trayHomeX();
    tray->addChild(item, z, tag);
    trayItems_.push_back(item);
    if (!slideIn)
        return;
    item->setPosition(point);
    if (whollyOffScreen(*tray))
        tray->runAction(
            eng::MoveTo(0.8f, {home - tray->getContentSize().width, tray->getPositionY()}));
}

// The point and floorY are in the tray's coordinates; the item falls straight down for one second.
// The hiding delay runs alongside the fall, not after it.
void SpaScene::dropOnTray(const std::shared_ptr<eng::Node>& item, eng::Vec2 point, float floorY,
                          bool hide, float delay) {
    eng::Node* tray = trayOf(*trayLayer);
    if (!tray || !item)
        return;
    item->setPosition(point);
    tray->addChild(item);
    trayItems_.push_back(item);
    item->runAction(eng::MoveTo(1, {point.x, floorY}));
    if (hide)
        item->runAction(eng::Sequence({eng::DelayTime(delay), eng::Hide()}));
}

// Slides past home to home plus one width, then empties the tray. The action holds the argument,
// so the callback still gets a live node even if that item has just been taken off the tray. The
// callback runs before trayIsIn is cleared.
void SpaScene::sendTrayOut(std::shared_ptr<eng::Node> argument,
                           std::function<void(eng::Node*, eng::Node*)> callback) {
    eng::Node* tray = trayOf(*trayLayer);
    if (!tray)
        return;
    const float home = trayHomeX();
    tray->runAction(eng::Sequence(
        {eng::MoveTo(1.5f, {home + tray->getContentSize().width, tray->getPositionY()}),
         eng::CallFunc([this, tray, argument, callback] {
             for (const auto& weakItem : trayItems_) {
                 if (auto item = weakItem.lock()) {
                     if (auto* layer = dynamic_cast<Layer*>(item.get()))
                         toolbox1->removeFromTouchResponders(layer);
                     item->removeFromParent();
                 }
             }
             trayItems_.clear();
             if (callback)
                 callback(argument.get(), tray);
             trayIsIn = false;
         })}));
}
