#include "game/ui/scratch_canvas.h"

#include "engine/texture.h"
#include "game/ui/pixel_math.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace pm = pixel_math;

std::shared_ptr<ScratchCanvas> ScratchCanvas::create(int width, int height, float density) {
    auto canvas = std::make_shared<ScratchCanvas>();
    if (!(density > 0 && density <= 8))
        density = 1;
    const auto px = [density](int points) {
        return std::max(0, int(std::lround(float(points) * density)));
    };
    auto texture = eng::Texture::createTransparent(px(width), px(height), "scratch canvas");
    texture->setDensity(density);
    canvas->clearVersion_ = texture->version();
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
    if (getTexture() && getTexture()->version() == clearVersion_)
        return;
    // Fresh pages rather than zeros written over the old ones: a cleared canvas holds no
    // memory until it is painted again.
    eng::Image& image = pixels();
    const size_t bytes = image.rgba.size();
    eng::PixelBytes().swap(image.rgba);
    image.rgba.resize(bytes);
    tally_.setUniform(image, 0);
    changed();
    clearVersion_ = getTexture()->version();
}

void ScratchCanvas::begin() {
    clear();
}

namespace {

// Lays src's texels over dst's pixels, each canvas pixel taking the texel its centre falls on:
// `sample(col, row)` gives the texel's column and row, or false where the centre lies off the
// sprite. An upright sprite (not turned, not sheared) samples one texel column per canvas
// column and one texel row per canvas row, so its runs of neighbouring texels are laid row by
// row with the same arithmetic, as straight loops.
template <class ColumnOf, class RowOf>
void blendUpright(eng::Image& dst, const eng::Image& src, int x0, int x1, int top, int bottom,
                  uint32_t opacity, ColumnOf columnOf, RowOf rowOf) {
    std::vector<int> columns(size_t(std::max(0, x1 - x0)));
    for (int col = x0; col < x1; ++col)
        columns[size_t(col - x0)] = columnOf(col);
    for (int row = top; row < bottom; ++row) {
        const int py = rowOf(row);
        if (py < 0)
            continue;
        uint8_t* out = dst.pixel(0, row);
        const uint8_t* in = src.pixel(0, py);
        for (int col = x0; col < x1;) {
            const int px = columns[size_t(col - x0)];
            if (px < 0) {
                ++col;
                continue;
            }
            int end = col + 1;
            while (end < x1 && columns[size_t(end - x0)] == px + (end - col))
                ++end;
            uint8_t* d = out + size_t(col) * 4;
            const uint8_t* s = in + size_t(px) * 4;
            // Laid at full strength over transparent black, a texel stays as it is.
            uint32_t under = 0;
            for (int i = 0; i < end - col; ++i)
                under |= pm::load(d + i * 4);
            if (opacity == 255 && under == 0) {
                std::memcpy(d, s, size_t(end - col) * 4);
                col = end;
                continue;
            }
            for (int i = 0; i < end - col; ++i)
                pm::store(d + i * 4,
                          pm::blendOver(pm::load(d + i * 4), pm::load(s + i * 4), opacity));
            col = end;
        }
    }
}

} // namespace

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
    const auto centre = [&](int col, int row) {
        return eng::Vec2{(float(col) + 0.5f) / d, (float(dst.height - row) - 0.5f) / d};
    };
    const auto texelX = [&](float x) {
        return std::clamp(int(rect.origin.x + x * sx), 0, src.width - 1);
    };
    const auto texelY = [&](float y) {
        return std::clamp(int(rect.origin.y + (size.height - y) * sy), 0, src.height - 1);
    };
    if (toSprite.b == 0 && toSprite.c == 0) {
        // The sprite's x follows the canvas column alone, its y the row alone (the other
        // term is a zero), so each is worked out once.
        blendUpright(
            dst, src, x0, x1, top, bottom, opacity,
            [&](int col) {
                const float x = toSprite.apply(centre(col, top)).x;
                return x < 0 || x >= size.width ? -1 : texelX(x);
            },
            [&](int row) {
                const float y = toSprite.apply(centre(x0, row)).y;
                return y < 0 || y >= size.height ? -1 : texelY(y);
            });
        return;
    }
    for (int row = top; row < bottom; ++row) {
        for (int col = x0; col < x1; ++col) {
            const eng::Vec2 local = toSprite.apply(centre(col, row));
            if (local.x < 0 || local.y < 0 || local.x >= size.width || local.y >= size.height)
                continue;
            uint8_t* out = dst.pixel(col, row);
            pm::store(out, pm::blendOver(pm::load(out),
                                         pm::load(src.pixel(texelX(local.x), texelY(local.y))),
                                         opacity));
        }
    }
}

bool ScratchCanvas::adopt(eng::TexturePtr& picture) {
    if (!picture || picture.use_count() != 1 || picture->getPixelsWide() != pixelsWide() ||
        picture->getPixelsHigh() != pixelsHigh() || picture->density() != density())
        return false;
    setTexture(std::move(picture));
    tally_.recount(pixels(), tally_.limit());
    changed();
    return true;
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
