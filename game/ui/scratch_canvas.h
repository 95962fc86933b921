#pragma once
// An offscreen canvas shown in the scene as a sprite: its pixels live on the CPU
// (premultiplied alpha), brushes erase and paint them, and the renderer shows again the part
// that each change touched. It reports how much
// of it is transparent without scanning itself, from a count kept up to date by every change.
#include "engine/sprite.h"
#include "game/ui/alpha_tally.h"

#include <memory>

class ScratchCanvas : public eng::Sprite {
public:
    // A transparent black canvas of width x height points, `density` pixels a point (that of
    // the picture it is scratched from, so the two line up pixel for pixel).
    static std::shared_ptr<ScratchCanvas> create(int width, int height, float density = 1);
    ScratchCanvas();

    // Clears every pixel to transparent black. A canvas that is clear already (nothing drew on
    // it since it was made or cleared) is left as it is: its memory is not even touched. Cleared,
    // the pixels take no memory until they are painted.
    void clear();
    // Drawing sprites into the canvas: begin clears it, drawSprite lays a sprite over it where
    // the sprite's own transform puts it, end shows the result. origin: where the canvas's
    // lower-left corner lies in the space the sprite is positioned in.
    void begin();
    void drawSprite(const eng::Sprite& sprite, eng::Vec2 origin = {});
    void end();
    // Makes a picture of the canvas's size and density, held by nobody else, the canvas itself:
    // what laying it whole would copy pixel for pixel, without a second copy. False, and the
    // picture left with the caller, when it does not fit.
    bool adopt(eng::TexturePtr& picture);

    // The share (0 to 1) of all pixels whose alpha, as a fraction of full opacity, is below
    // threshold. A canvas without pixels counts as wholly transparent.
    float transparentShare(float threshold);

    int pixelsWide() const;
    int pixelsHigh() const;
    float density() const;
    // For painters: the pixels, the transparent count they must keep in step, and the calls
    // that show their changes (of the rectangle they touched, or of all).
    eng::Image& pixels();
    AlphaTally& tally() { return tally_; }
    void changed();
    void changed(const eng::PixelRect& touched);

private:
    AlphaTally tally_;
    // The texture's version when it was last all transparent black.
    unsigned long clearVersion_ = 0;
};

using ScratchCanvasPtr = std::shared_ptr<ScratchCanvas>;
