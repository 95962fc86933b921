/*
 * Shows one sprite frame, a rectangle of a texture, as a quad in the world. The factories and
 * setters all end in the setSpriteFrame that takes a pointer, which also sets the node's content
 * size, so drawing and the alpha lookup work from the same frame and size. A plain texture is
 * wrapped in a frame that covers it, and files and frame names are looked up in the director's
 * caches. A sprite without a frame draws nothing and reports alpha 0.
 */
#include "sprite.h"

#include "director.h"
#include "log.h"
#include "renderer.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace eng {

std::shared_ptr<Sprite> Sprite::create() {
    return std::make_shared<Sprite>();
}

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = create();
    s->setTexture(file);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(TexturePtr tex) {
    auto s = create();
    s->setTexture(std::move(tex));
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(SpriteFramePtr frame) {
    auto s = create();
    s->setSpriteFrame(std::move(frame));
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    auto s = create();
    s->setSpriteFrame(name);
    return s;
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

void Sprite::setTexture(TexturePtr tex) {
    if (!tex) {
        // The type is spelled out because a bare nullptr could convert to either overload, pointer
        // or string.
        setSpriteFrame(SpriteFramePtr());
        return;
    }
    // Measured in a statement of its own, because tex is moved away in the next one and the order
    // in which arguments are evaluated is not fixed.
    const Rect whole(0, 0, float(tex->getPixelsWide()), float(tex->getPixelsHigh()));
    setSpriteFrame(SpriteFrame::create(std::move(tex), whole));
}

void Sprite::setTexture(const std::string& file) {
    setTexture(Director::getInstance().getTextureCache().addImage(file));
}

void Sprite::setSpriteFrame(SpriteFramePtr frame) {
    frame_ = std::move(frame);
    setContentSize(frame_ ? frame_->contentSize() : Size());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    auto frame = Director::getInstance().getSpriteFrameCache().getSpriteFrameByName(frameName);
    if (!frame) {
        // Shared by all sprites, so a missing name is logged once. The sprite still loses its
        // previous frame and becomes empty.
        static std::set<std::string> reported;
        if (reported.insert(frameName).second)
            logf("sprite: no sprite frame named %s", frameName.c_str());
    }
    setSpriteFrame(std::move(frame));
}

void Sprite::setTextureRect(Rect pixelRect) {
    if (!frame_)
        return;
    // Keeps the texture and the name, but the content size follows the new rectangle.
    setSpriteFrame(SpriteFrame::create(frame_->texture, pixelRect, frame_->name));
}

uint8_t Sprite::alphaAtNodePoint(Vec2 local) const {
    if (!frame_ || !frame_->texture)
        return 0;
    const Size size = getContentSize();
    // Passing this test also means that width and height are above 0, so the divisions below are
    // defined.
    if (local.x < 0 || local.y < 0 || local.x >= size.width || local.y >= size.height)
        return 0;
    const Rect& r = frame_->rect;
    // Node space grows upwards from the lower left; the picture's rows run down from the top.
    const float u = (flipX_ ? size.width - local.x : local.x) / size.width;
    // With a frame rect at (10, 20) of size 40 x 30 and a node of that size, local y 29.5 gives v
    // = 0.5 / 30 and picture row 20, the top one.
    const float v = (flipY_ ? local.y : size.height - local.y) / size.height;
    const int px = int(std::floor(r.origin.x + u * r.size.width));
    const int py = int(std::floor(r.origin.y + v * r.size.height));
    // In the same example local y 0 gives v = 1 and row 50, one past the end; clamping brings it
    // back to 49 and keeps the lookup out of neighbouring pictures in a shared texture.
    const int maxX = int(std::ceil(r.getMaxX())) - 1, maxY = int(std::ceil(r.getMaxY())) - 1;
    return frame_->texture->alphaAt(std::clamp(px, int(r.origin.x), maxX),
                                    std::clamp(py, int(r.origin.y), maxY));
}

void Sprite::draw(Renderer& renderer, const Affine& worldTransform) {
    if (!frame_ || !frame_->texture)
        return;
    const Size size = getContentSize();
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0 || size.width <= 0 || size.height <= 0)
        return;
    const Color3B c = getDisplayedColor();
    const Color4B color{c.r, c.g, c.b, opacity};
    const Texture& tex = *frame_->texture;
    const Rect& r = frame_->rect;
    const float tw = float(tex.getPixelsWide()), th = float(tex.getPixelsHigh());
    // Pixel edges become fractions of the texture: x from 10 to 50 in a texture 100 wide gives 0.1
    // to 0.5. Flipping swaps only these fractions, so the quad stays in place.
    float u0 = r.getMinX() / tw, u1 = r.getMaxX() / tw;
    float vTop = r.getMinY() / th, vBottom = r.getMaxY() / th;
    if (flipX_)
        std::swap(u0, u1);
    if (flipY_)
        std::swap(vTop, vBottom);
    // Corners run from lower left to lower right, upper right and upper left, the order drawQuad
    // needs for its two triangles to fill the rectangle. The lower corners take vBottom because
    // picture rows run downwards.
    const Vertex quad[4] = {
        {worldTransform.apply({0, 0}), {u0, vBottom}, color},
        {worldTransform.apply({size.width, 0}), {u1, vBottom}, color},
        {worldTransform.apply({size.width, size.height}), {u1, vTop}, color},
        {worldTransform.apply({0, size.height}), {u0, vTop}, color},
    };
    renderer.drawQuad(&tex, quad, blend_);
}

std::shared_ptr<Animation> Animation::create(std::vector<SpriteFramePtr> frames, float delayPerUnit,
                                             unsigned loops) {
    auto a = std::make_shared<Animation>();
    a->frames = std::move(frames);
    a->delayPerUnit = delayPerUnit;
    a->loops = loops;
    return a;
}

} // namespace eng
