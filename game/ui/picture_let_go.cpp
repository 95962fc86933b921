#include "game/ui/picture_let_go.h"

#include "engine/director.h"

namespace picture_let_go {

namespace {

// A picture read from a file is cached under its full path, which is its name.
void forget(eng::TexturePtr picture) {
    if (!picture)
        return;
    const std::string name = picture->name();
    picture.reset();
    eng::Director::getInstance().getTextureCache().removeTextureIfUnused(name);
}

} // namespace

void replace(eng::Sprite& sprite, const std::string& file) {
    eng::TexturePtr before = sprite.getTexture();
    sprite.setTexture(file);
    if (before != sprite.getTexture())
        forget(std::move(before));
}

void drop(eng::Sprite& sprite) {
    eng::TexturePtr before = sprite.getTexture();
    if (!before)
        return;
    const eng::Size size = sprite.getContentSize();
    sprite.setTexture(eng::TexturePtr());
    // Where the picture stood still counts for those who place things by it.
    sprite.setContentSize(size);
    forget(std::move(before));
}

} // namespace picture_let_go
