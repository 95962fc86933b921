#pragma once
// The software drawing path, on pixman: premultiplied pictures laid over the frame with
// bilinear affine sampling, solid fills for dim layers, tint and opacity as a solid mask. A
// frame is composed where it differs from the last one only (see frame_damage.h); what stays
// still is never drawn again. Offscreen pictures are composed whole. A large change is
// composed in horizontal bands on a few threads at once.
#include "region.h"
#include "renderer.h"

#include <memory>

namespace eng {

class Compositor : public Renderer {
public:
    // Composes every frame whole, for comparing with the partial path.
    virtual void setFullRedraw(bool on) = 0;
    virtual bool fullRedraw() const = 0;
    // Threads beside the drawing one that compose a large frame's bands (see
    // compositor_bands.h); 0 composes every frame on the drawing thread alone.
    virtual void setBandHelpers(int helpers) = 0;
    // The frame as composed so far (premultiplied alpha). Composes what was drawn first.
    virtual const Image& frame() = 0;
    // The frame pixels changed since the last call, which clears them.
    virtual Region takeChanged() = 0;
    // Frame pixels composed since the last clear (a measure of the frame's cost).
    virtual long pixelsComposed() const = 0;
    // Frame pixels that the frame's quads cover, counted once for each quad over them (what
    // drawing the whole frame would touch).
    virtual long pixelsCovered() const = 0;
};

// A compositor drawing into its own frame of width x height pixels.
std::unique_ptr<Compositor> createCompositor(int widthPx, int heightPx);

} // namespace eng
