#include "engine/drawables.h"
#include "game/core/device_profile.h"
#include "game/menus/config_popup.h"

namespace config_popup {

std::shared_ptr<SpriteLayer> createFullScreenDarkLayer() {
    // The whole visible area, not only the canvas: where the canvas starts above the screen's
    // bottom edge, the bands around it are dimmed and blocked too.
    auto layer = SpriteLayer::create(G::visibleSize.width, G::visibleSize.height);
    layer->addChild(
        eng::LayerColor::create({0, 0, 0, 153}, G::visibleSize.width, G::visibleSize.height), -100);
    return layer;
}

} // namespace config_popup
