#include "game/menus/resume_cover_art.h"

#include "engine/director.h"
#include "engine/sprite.h"
#include "game/core/device_profile.h"
#include "game/ui/layer.h"
#include "game/ui/sprite_layer.h"

namespace G {

namespace {

const char* coverPicture() {
    return isAndroid ? "menu/loadingbg/android.png"
                     : iOSValue("menu/loadingbg/i4.png", "menu/loadingbg/i5.png",
                                "menu/loadingbg/ipad.png");
}

} // namespace

void createResumeCoverArt() {
    // A sprite layer of the widget kit, made by its class name like any descriptor row.
    popBG = createLayoutClass("SpriteLayer");
    if (!popBG)
        popBG = Layer::create();
}

void showResumeCoverArt() {
    if (popBG && !popBG->getChildByTag(SPRITE_LAYER_SPRITE_TAG))
        popBG->setLayoutSprite(eng::Sprite::create(coverPicture()));
}

void dropResumeCoverArt() {
    if (!popBG || !popBG->getChildByTag(SPRITE_LAYER_SPRITE_TAG))
        return;
    popBG->removeChildByTag(SPRITE_LAYER_SPRITE_TAG);
    // Forgotten by the cache too, unless something else shows the same picture.
    eng::Director::getInstance().getTextureCache().removeTextureIfUnused(coverPicture());
}

} // namespace G
