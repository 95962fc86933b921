/*
 * Stands in for a banner with a red bar in the running scene's root layer, found again by its tag.
 * The first show makes the bar; hiding keeps it invisible in the layer for the next show. Unless
 * the running scene has exactly one child, both calls do nothing.
 */
#include "game/core/placeholder_adverts.h"

#include "engine/director.h"
#include "engine/drawables.h"
#include "game/core/device_profile.h"

namespace G {

namespace {

// The scene's root layer, when the running scene has exactly that one child.
eng::Node* rootLayer() {
    auto* scene = eng::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildrenCount() != 1)
        return nullptr;
    return scene->getChildren().front().get();
}

} // namespace

void PlaceholderAdverts::showBanner() {
    eng::Node* root = rootLayer();
    if (!root)
        return;
    if (eng::Node* bar = root->getChildByTag(PLACEHOLDER_BANNER_TAG)) {
        bar->setVisible(true);
        return;
    }
    const float height = iOSValue2(100.0f, 90.0f);
    auto bar = eng::LayerColor::create({255, 0, 0, 255}, canvasSize.width, height);
    // Y counts from the bottom: a 90 high bar on a 640 high canvas starts at 550.
    bar->setPosition(0, canvasSize.height - height);
    root->addChild(bar, 100000, PLACEHOLDER_BANNER_TAG);
}

void PlaceholderAdverts::hideBanner() {
    if (eng::Node* root = rootLayer())
        if (eng::Node* bar = root->getChildByTag(PLACEHOLDER_BANNER_TAG))
            bar->setVisible(false);
}

} // namespace G
