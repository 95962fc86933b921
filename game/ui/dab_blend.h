#pragma once
// One brush dab into a texture's pixels (premultiplied, rows from the top), keeping the
// canvas's tally of transparent pixels in step. (left, top) is the canvas pixel under the mask's
// top-left corner; the parts of the mask outside the canvas are cut off.
#include "engine/image.h"
#include "game/ui/alpha_tally.h"
#include "game/ui/dab_mask.h"
#include "game/ui/pixel_region.h"

#include <vector>

// The canvas as it was when a stroke began, and the strongest weight that any dab of the
// stroke has laid on each pixel. Dabs measured from it never take a pixel further than the
// strongest single dab over it, so the overlapping dabs of one faint stroke do not pile up.
struct StrokeSnapshot {
    eng::Image start;
    std::vector<uint8_t> coverage;
    explicit StrokeSnapshot(const eng::Image& canvas)
        : start(canvas), coverage(size_t(canvas.width) * size_t(canvas.height), 0) {}
};

// Keeps (1 - weight) of the alpha and premultiplied colour under the mask: the colour that
// shows stays, fainter.
void eraseDab(eng::Image& canvas, AlphaTally& tally, const DabMask& mask, int left, int top);

// Lays the source's pixels over the canvas's under the mask with ordinary alpha blending, each
// source alpha weighted by the mask. The source is the picture the canvas shows when fully
// painted, laid over the canvas centre on centre, pixel for pixel.
void paintDab(eng::Image& canvas, AlphaTally& tally, const DabMask& mask, int left, int top,
              const PixelRegion& source);

// The same two dabs measured from the stroke's snapshot, which must be of the canvas's size.
void eraseDab(eng::Image& canvas, AlphaTally& tally, const DabMask& mask, int left, int top,
              StrokeSnapshot& snapshot);
void paintDab(eng::Image& canvas, AlphaTally& tally, const DabMask& mask, int left, int top,
              const PixelRegion& source, StrokeSnapshot& snapshot);
