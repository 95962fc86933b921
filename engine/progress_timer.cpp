/*
 * Draws a sprite's frame cut off at a percentage, as a single textured quad. The sprite serves as
 * a source of frame, colour, opacity and blend mode, read afresh at each draw, while the quad's
 * size is the timer's own content size, taken from the sprite in create().
 */
#include "drawables.h"
#include "renderer.h"

#include <algorithm>

namespace eng {

std::shared_ptr<ProgressTimer> ProgressTimer::create(SpritePtr sprite) {
    auto timer = std::make_shared<ProgressTimer>();
    timer->sprite_ = std::move(sprite);
    if (timer->sprite_)
        timer->setContentSize(timer->sprite_->getContentSize());
    return timer;
}

ProgressTimer::ProgressTimer() {
    setAnchorPoint({0.5f, 0.5f});
}

void ProgressTimer::setPercentage(float p) {
    percentage_ = std::clamp(p, 0.0f, 100.0f);
}

void ProgressTimer::draw(Renderer& renderer, const Affine& worldTransform) {
    if (!sprite_ || percentage_ <= 0)
        return;
    SpriteFramePtr frame = sprite_->getSpriteFrame();
    if (!frame || !frame->texture)
        return;
    // Both opacities are 0..255, so the product is scaled back: 128 and 128 give 64. The colours
    // below combine the same way.
    const uint8_t opacity = uint8_t(getDisplayedOpacity() * sprite_->getOpacity() / 255);
    if (opacity == 0)
        return;
    const Color3B own = getDisplayedColor(), tint = sprite_->getColor();
    const Color4B color{uint8_t(own.r * tint.r / 255), uint8_t(own.g * tint.g / 255),
                        uint8_t(own.b * tint.b / 255), opacity};

    const Size size = getContentSize();
    const Texture& tex = *frame->texture;
    const Rect& r = frame->rect;
    const float tw = float(tex.getPixelsWide()), th = float(tex.getPixelsHigh());
    const float u0 = r.getMinX() / tw, u1 = r.getMaxX() / tw;
    const float vTop = r.getMinY() / th, vBottom = r.getMaxY() / th;
    const float f = percentage_ / 100;

    // The revealed part of the picture, with texture coordinates cut at the same place.
    float x1 = size.width, y1 = size.height, uRight = u1, vUpper = vTop;
    // At 25 percent, a width of 200 is cut to 50, and u from 0.5 to 0.75 ends at 0.5625, so the
    // picture is cropped, not squeezed.
    if (direction_ == Direction::LeftToRight) {
        x1 = size.width * f;
        uRight = u0 + (u1 - u0) * f;
    } else {
        // The other direction grows from the bottom edge: y = 0 keeps vBottom and only the upper
        // edge moves.
        y1 = size.height * f;
        vUpper = vBottom + (vTop - vBottom) * f;
    }
    const Vertex quad[4] = {
        {worldTransform.apply({0, 0}), {u0, vBottom}, color},
        {worldTransform.apply({x1, 0}), {uRight, vBottom}, color},
        {worldTransform.apply({x1, y1}), {uRight, vUpper}, color},
        {worldTransform.apply({0, y1}), {u0, vUpper}, color},
    };
    renderer.drawQuad(&tex, quad, sprite_->getBlendMode());
}

} // namespace eng
