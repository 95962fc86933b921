/*
 * Each dab turns the brush sprite into a mask of canvas pixels, then uses it to erase the scratch
 * canvas or to blend a source picture into it. paintAt checks that the pictures are usable, gets
 * the mask, converts the screen point to a pixel, blends, and reports the changed rectangle to the
 * canvas. For a stroke measured from a snapshot, snapshotCanvas and setMode come before the first
 * dab; dispose ends the stroke.
 */
#include "game/ui/brush_painter.h"

#include "engine/texture.h"
#include "game/core/game_log.h"

#include <cmath>

namespace {

// The frame of a sprite's picture, or an empty region for a sprite without one.
PixelRegion regionOf(const eng::Sprite& sprite) {
    // The region points straight at the texture's image and does not own it, so it must not
    // outlive the texture.
    const eng::SpriteFramePtr frame = sprite.getSpriteFrame();
    if (!frame || !frame->texture)
        return {};
    const eng::Rect& r = frame->rect;
    return {&frame->texture->image(), int(std::lround(r.origin.x)), int(std::lround(r.origin.y)),
            int(std::lround(r.size.width)), int(std::lround(r.size.height))};
}

// The frame must lie wholly inside its image: one 64 wide at x = 200 fits an image 264 wide, but
// not one 256 wide.
bool fitsIn(const PixelRegion& region) {
    return !region.empty() && region.x >= 0 && region.y >= 0 &&
           region.x + region.width <= region.image->width &&
           region.y + region.height <= region.image->height;
}

} // namespace

std::shared_ptr<BrushPainter> BrushPainter::create(eng::SpritePtr brush) {
    return std::make_shared<BrushPainter>(std::move(brush));
}

BrushPainter::BrushPainter(eng::SpritePtr brush) : brush_(std::move(brush)) {}

void BrushPainter::setMode(BrushMode mode, bool snapshotTaken) {
    mode_ = mode;
    useSnapshot_ = snapshotTaken;
}

const DabMask& BrushPainter::maskFor(const eng::Sprite& brush, float density) {
    const eng::Size size = brush.getContentSize();
    MaskKey key;
    key.texture = brush.getTexture().get();
    key.version = key.texture ? key.texture->version() : 0;
    key.rect = brush.getSpriteFrame() ? brush.getSpriteFrame()->rect : eng::Rect();
    // The size is in canvas pixels, and fabs keeps it positive for a mirrored brush: 32 units at
    // scale -0.5 and density 2 give 32 pixels.
    key.width = int(std::lround(std::fabs(size.width * brush.getScaleX()) * density));
    key.height = int(std::lround(std::fabs(size.height * brush.getScaleY()) * density));
    key.opacity = brush.getOpacity();
    if (!(key == maskKey_)) {
        mask_ = DabMask(regionOf(brush), key.width, key.height, key.opacity);
        maskKey_ = key;
    }
    return mask_;
}

// Null makes paintAt blend without a snapshot. The weak owner keeps a new canvas that happens to
// reuse a dead one's address from matching, and the size check rejects a snapshot taken before a
// resize.
StrokeSnapshot* BrushPainter::snapshotFor(const ScratchCanvas& canvas) {
    const auto owner = snapshotOf_.lock();
    if (!useSnapshot_ || !snapshot_ || owner.get() != &canvas ||
        snapshot_->start.width != canvas.pixelsWide() ||
        snapshot_->start.height != canvas.pixelsHigh())
        return nullptr;
    return &*snapshot_;
}

void BrushPainter::paintAt(const eng::Sprite* source, ScratchCanvas& canvas, eng::Vec2 point) {
    if (!brush_ || !fitsIn(regionOf(*brush_))) {
        // The flag limits the message to one per painter, since a stroke may make many dabs.
        if (!warnedBrush_)
            gameLog("brush painter: the brush has no picture, its dabs do nothing");
        warnedBrush_ = true;
        return;
    }
    // Erasing needs no picture, painting one in does.
    const PixelRegion src = source ? regionOf(*source) : PixelRegion();
    if (mode_ == BRUSH_MODE_PAINT && !fitsIn(src)) {
        if (!warnedSource_)
            gameLog("brush painter: the scratch picture is missing, its dabs do nothing");
        warnedSource_ = true;
        return;
    }
    const DabMask& mask = maskFor(*brush_, canvas.density());
    if (mask.empty() || canvas.pixelsWide() == 0 || canvas.pixelsHigh() == 0)
        return;
    // Screen point -> canvas pixel, rows counted from the top.
    const eng::Vec2 local = canvas.convertToNodeSpace(point);
    const eng::Size size = canvas.getContentSize();
    // On a canvas of 200 x 100 units and 400 x 200 pixels, local (50, 30) becomes pixel (100,
    // 140). A 30 x 30 mask then starts at (85, 125); near an edge the start can be negative.
    const double px = double(local.x) * canvas.pixelsWide() / size.width;
    const double py = double(size.height - local.y) * canvas.pixelsHigh() / size.height;
    const int left = int(std::lround(px - mask.width() / 2.0));
    const int top = int(std::lround(py - mask.height() / 2.0));
    eng::Image& pixels = canvas.pixels();
    StrokeSnapshot* snapshot = snapshotFor(canvas);
    if (mode_ == BRUSH_MODE_ERASE) {
        if (snapshot)
            eraseDab(pixels, canvas.tally(), mask, left, top, *snapshot);
        else
            eraseDab(pixels, canvas.tally(), mask, left, top);
    } else {
        if (snapshot)
            paintDab(pixels, canvas.tally(), mask, left, top, src, *snapshot);
        else
            paintDab(pixels, canvas.tally(), mask, left, top, src);
    }
    canvas.changed({left, top, mask.width(), mask.height()});
}

void BrushPainter::snapshotCanvas(ScratchCanvas& canvas) {
    snapshot_.emplace(canvas.pixels());
    snapshotOf_ = canvas.weak();
}

void BrushPainter::dispose() {
    // From here on currentBrush returns null and paintAt does nothing beyond logging at most once.
    brush_.reset();
    snapshot_.reset();
    snapshotOf_.reset();
    mask_ = DabMask();
    maskKey_ = MaskKey();
}
