#include "engine/drawables.h"
#include "game/core/device_profile.h"
#include "game/menus/config_popup.h"

namespace config_popup {

std::shared_ptr<SpriteLayer> createFullScreenDarkLayer() {
    auto layer = SpriteLayer::create(G::canvasSize.width, G::canvasSize.height);
    layer->addChild(
        eng::LayerColor::create({0, 0, 0, 153}, G::canvasSize.width, G::canvasSize.height), -100);
    return layer;
}

} // namespace config_popup
