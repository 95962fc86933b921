#include "game/menus/resume_cover_art.h"

#include "engine/sprite.h"
#include "game/core/device_profile.h"
#include "game/ui/layer.h"

namespace G {

void createResumeCoverArt() {
    const char* image = isAndroid ? "loadings/TAV/landscape/640x1136.png"
                                  : iOSValue("menu/loadingbg/i4.png", "menu/loadingbg/i5.png",
                                             "menu/loadingbg/ipad.png");
    // A sprite layer of the widget kit, made by its class name like any descriptor row.
    popBG = createLayoutClass("SpriteLayer");
    if (!popBG)
        popBG = Layer::create();
    popBG->setLayoutSprite(eng::Sprite::create(image));
}

} // namespace G
