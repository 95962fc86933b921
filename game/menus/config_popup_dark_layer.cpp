#include "engine/drawables.h"
#include "game/core/device_profile.h"
#include "game/menus/config_popup.h"

namespace config_popup {

std::shared_ptr<SpriteLayer> createFullScreenDarkLayer() {
    // The whole visible area, not only the canvas: where the canvas starts above the screen's
    // bottom edge, the bands around it are dimmed and blocked too. Twice the safe area's insets
    // wider and higher, so that it covers the screen from the safe area's centre as well.
    const eng::Rect safe = G::safeRect();
    const eng::Size size{2 * G::visibleSize.width - safe.size.width,
                         2 * G::visibleSize.height - safe.size.height};
    auto layer = SpriteLayer::create(size.width, size.height);
    layer->addChild(eng::LayerColor::create({0, 0, 0, 153}, size.width, size.height), -100);
    return layer;
}

} // namespace config_popup
