#pragma once
// One layer of the car's dirt or treatment (mud, wheel dirt, scratched paint, yellow teeth,
// foam, toothpaste, wax) as a canvas that tools erase or paint, reporting how much of it is
// transparent so the spa can tell when a task is done. Scratch-out layers start as the whole
// picture and are rubbed away; paint-in layers start empty and the picture is painted in.
#include "game/ui/brush_painter.h"
#include "game/ui/layer.h"
#include "game/ui/scratch_canvas.h"

#include <functional>
#include <string>

// When true the layer's painting hook runs once a frame while it is touched; the game paints
// once per touch event instead.
inline constexpr bool SCRATCH_ON_TICK = false;

class ScratchLayer : public Layer {
public:
    // A layer in scratch-out mode, placed by its centre.
    static std::shared_ptr<ScratchLayer> create();
    ScratchLayer();

    bool scratchOut = true;
    // The layer's picture; set by the owner before setupScratch.
    eng::SpritePtr scratchSprite;
    // Where the layer may read its picture again: set, the layer lets go of the picture while
    // nothing needs it (a scratch-out layer once it is laid in, as the canvas is all that
    // shows and erasing needs no picture; a paint-in layer once laid whole or put away) and
    // reads it again at the next reset.
    std::string pictureFile;
    // The brush of the layer's own painting hook.
    eng::SpritePtr brushSprite;
    // The canvas, a child of the layer, centred, made once by setupScratch.
    ScratchCanvasPtr renderTexture;
    // The brush's content size times its scale.
    eng::Size brushSize;
    // How the brush works on the canvas: erasing for scratch-out, painting for paint-in.
    BrushMode brushBlend = BRUSH_MODE_ERASE;
    bool scratchBegan = false;
    // The last touch point, in the layer's own space.
    eng::Vec2 scratchPoint;
    // Key of the per-frame timer while one is scheduled (tick mode only), else empty.
    std::string scheduleTickHandle;
    // The painting hook: paints at scratchPoint. The game leaves it empty; tools paint
    // through their own strokes.
    std::function<void(ScratchLayer&)> doScratch;

    // Sizes the layer to its picture and makes the canvas if there is none yet (a later
    // picture of another size keeps the first canvas); with withBrush, also resetBrush with
    // brushSprite.
    void setupScratch(bool withBrush = false);
    void resetBrush(const eng::SpritePtr& brush);
    // Back to the start: the whole picture again (scratch-out) or an empty canvas (paint-in).
    // A canvas left as the last reset laid it is not laid again.
    void reset();
    // The canvas shows the whole picture, as a coat painted in everywhere ends. Painting on
    // would change nothing, so a layer with a pictureFile lets go of the picture until the
    // next reset.
    void layWhole();
    // Nothing shows the layer until the next reset: the canvas is cleared, which frees its
    // pixels, and a layer with a pictureFile lets go of the picture.
    void putAway();
    // The canvas's share of pixels whose alpha is below threshold (a fraction of full
    // opacity), from 0 to 1.
    float getPercentageTransparent(float threshold = 0.1f);
    // Runs the painting hook in tick mode while touched.
    void tick();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(float x, float y) override;
    void onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

private:
    void paintNow();
    void letGoOfPicture();

    // What the last reset laid: the canvas, its picture and mode, and the canvas's version
    // right after, which any later change to its pixels moves on.
    struct Laid {
        const ScratchCanvas* canvas = nullptr;
        const eng::Sprite* picture = nullptr;
        std::string file;
        bool scratchOut = false;
        unsigned long version = 0;
        bool operator==(const Laid&) const = default;
    };
    Laid current() const;
    Laid laid_;
};

using ScratchLayerPtr = std::shared_ptr<ScratchLayer>;
