#include "game/ui/scratch_canvas.h"

#include "engine/texture.h"
#include "game/ui/pixel_math.h"

#include <algorithm>
#include <cmath>

namespace pm = pixel_math;

std::shared_ptr<ScratchCanvas> ScratchCanvas::create(int width, int height, float density) {
    auto canvas = std::make_shared<ScratchCanvas>();
    if (!(density > 0 && density <= 8))
        density = 1;
    const auto px = [density](int points) {
        return std::max(0, int(std::lround(float(points) * density)));
    };
    auto texture = eng::Texture::create(eng::Image(px(width), px(height)), "scratch canvas");
    texture->setDensity(density);
    canvas->setTexture(std::move(texture));
    canvas->tally_.setUniform(canvas->pixels(), 0);
    return canvas;
}

ScratchCanvas::ScratchCanvas() = default;

int ScratchCanvas::pixelsWide() const {
    return getTexture() ? getTexture()->getPixelsWide() : 0;
}
int ScratchCanvas::pixelsHigh() const {
    return getTexture() ? getTexture()->getPixelsHigh() : 0;
}
float ScratchCanvas::density() const {
    return getTexture() ? getTexture()->density() : 1;
}

eng::Image& ScratchCanvas::pixels() {
    return getTexture()->pixels();
}

void ScratchCanvas::changed() {
    getTexture()->markDirty();
}

void ScratchCanvas::changed(const eng::PixelRect& touched) {
    getTexture()->markDirty(touched);
}

void ScratchCanvas::clear() {
    eng::Image& image = pixels();
    std::fill(image.rgba.begin(), image.rgba.end(), uint8_t(0));
    tally_.setUniform(image, 0);
    changed();
}

void ScratchCanvas::begin() {
    clear();
}

void ScratchCanvas::drawSprite(const eng::Sprite& sprite, eng::Vec2 origin) {
    const eng::SpriteFramePtr frame = sprite.getSpriteFrame();
    const eng::Size size = sprite.getContentSize();
    if (!frame || !frame->texture || size.width <= 0 || size.height <= 0)
        return;
    const eng::Image& src = frame->texture->image();
    const eng::Rect rect = frame->rect;
    eng::Image& dst = pixels();
    eng::Affine toCanvas = sprite.nodeToParentTransform();
    toCanvas.tx -= origin.x;
    toCanvas.ty -= origin.y;
    const eng::Affine toSprite = toCanvas.inverted();
    const eng::Rect box = toCanvas.applyToRect(eng::Rect(0, 0, size.width, size.height));
    // Canvas pixels whose centres the sprite may cover; rows count down from the top.
    const float d = density();
    const int x0 = std::max(0, int(std::floor(box.getMinX() * d)));
    const int x1 = std::min(dst.width, int(std::ceil(box.getMaxX() * d)));
    const int top = std::max(0, int(std::floor(float(dst.height) - box.getMaxY() * d)));
    const int bottom = std::min(dst.height, int(std::ceil(float(dst.height) - box.getMinY() * d)));
    const uint32_t opacity = sprite.getDisplayedOpacity();
    const float sx = rect.size.width / size.width, sy = rect.size.height / size.height;
    for (int row = top; row < bottom; ++row) {
        const float y = (float(dst.height - row) - 0.5f) / d;
        for (int col = x0; col < x1; ++col) {
            const eng::Vec2 local = toSprite.apply({(float(col) + 0.5f) / d, y});
            if (local.x < 0 || local.y < 0 || local.x >= size.width || local.y >= size.height)
                continue;
            const int px = std::clamp(int(rect.origin.x + local.x * sx), 0, src.width - 1);
            const int py =
                std::clamp(int(rect.origin.y + (size.height - local.y) * sy), 0, src.height - 1);
            uint8_t* d = dst.pixel(col, row);
            pm::store(d, pm::blendOver(pm::load(d), pm::load(src.pixel(px, py)), opacity));
        }
    }
}

void ScratchCanvas::end() {
    tally_.recount(pixels(), tally_.limit());
    changed();
}

float ScratchCanvas::transparentShare(float threshold) {
    const eng::Image& image = pixels();
    if (image.empty())
        return 1;
    const int limit = AlphaTally::limitFor(threshold);
    if (limit != tally_.limit())
        tally_.recount(image, limit); // a new threshold: counted once, then kept in step
    return float(double(tally_.count()) / (double(image.width) * double(image.height)));
}
