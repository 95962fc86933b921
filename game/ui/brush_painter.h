#pragma once
// Dabs a soft brush into a scratch canvas for one stroke, erasing it away or painting a picture
// into it.
#include "engine/sprite.h"
#include "game/ui/dab_blend.h"
#include "game/ui/dab_mask.h"
#include "game/ui/scratch_canvas.h"

#include <memory>
#include <optional>

enum BrushMode { BRUSH_MODE_ERASE, BRUSH_MODE_PAINT };

class BrushPainter {
public:
    // The painter of one stroke, dabbing with the brush sprite (a soft dot picture).
    static std::shared_ptr<BrushPainter> create(eng::SpritePtr brush);
    explicit BrushPainter(eng::SpritePtr brush);

    // The brush; callers set its opacity (0 to 255) before each dab. Its scale sets the size
    // of the dab in canvas pixels.
    eng::Sprite* currentBrush() const { return brush_.get(); }
    // snapshotTaken: snapshotCanvas was called for this stroke, so dabs are measured from it.
    void setMode(BrushMode mode, bool snapshotTaken);
    BrushMode mode() const { return mode_; }

    // One dab centred on the screen point, converted into the canvas through its place in the
    // scene. Erase: the canvas keeps (1 - brush alpha x opacity) of its alpha and colour under
    // the brush. Paint: source, a sprite of the canvas's size laid over it pixel for pixel, is
    // blended onto the canvas under the brush, weighted by brush alpha x opacity. A missing
    // brush, or a missing source when painting, makes the dab do nothing.
    void paintAt(const eng::Sprite* source, ScratchCanvas& canvas, eng::Vec2 point);
    // Keeps the canvas as it is now, for a stroke below full opacity: its overlapping dabs then
    // take no pixel further than the strongest dab over it.
    void snapshotCanvas(ScratchCanvas& canvas);
    // Lets go of the brush and the snapshot at the end of the stroke.
    void dispose();

private:
    const DabMask& maskFor(const eng::Sprite& brush, float density);
    StrokeSnapshot* snapshotFor(const ScratchCanvas& canvas);

    eng::SpritePtr brush_;
    BrushMode mode_ = BRUSH_MODE_ERASE;
    bool useSnapshot_ = false;
    std::optional<StrokeSnapshot> snapshot_;
    std::weak_ptr<eng::Node> snapshotOf_;
    // The mask of the last dab and what it was made from, reused while the brush is unchanged.
    DabMask mask_;
    struct MaskKey {
        const eng::Texture* texture = nullptr;
        unsigned long version = 0;
        eng::Rect rect;
        int width = 0, height = 0;
        uint8_t opacity = 0;
        bool operator==(const MaskKey&) const = default;
    } maskKey_;
    bool warnedBrush_ = false, warnedSource_ = false;
};

using BrushPainterPtr = std::shared_ptr<BrushPainter>;
