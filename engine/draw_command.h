#pragma once
// One quad handed to the software compositor, in the target's pixels, kept from one frame to
// the next so that only what differs is composed again.
#include "renderer.h"
#include "sprite.h"
#include "texture.h"

#include <cstddef>
#include <optional>

namespace eng {

// x' = a*x + c*y + tx, y' = b*x + d*y + ty, in doubles: pixel maps must not drift.
struct PixelMap {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const PixelMap&) const = default;
};

struct DrawCommand {
    // What is drawn; together, the command's identity from frame to frame.
    const Texture* texture = nullptr; // null: a solid fill of `color`
    PixelRect source;                 // the texels shown (whole texels)
    PixelMap toSource;                // target pixel -> texel, relative to source's corner
    Vec2 corners[4];                  // the quad in target pixels, y down
    Color4B color;                    // tint and opacity, straight
    // A fill's colour at its far edge (corners 3 to 2), blended evenly from `color` at its near
    // edge (corners 0 to 1); equal to `color` for an even fill and for pictures.
    Color4B farColor;
    BlendMode blend = BlendMode::Alpha;
    PixelRect clip;
    bool smooth = true;   // bilinear sampling (false: nearest texel)
    bool upright = false; // the quad is an axis-aligned rectangle of the target
    // What it showed when drawn.
    unsigned long version = 0;
    // Target pixels it may change, inside the clip.
    PixelRect box;

    bool sameAs(const DrawCommand& o) const;
    size_t hash() const;
    // The target pixels that show texels `texels` (texture pixels, y down), within box.
    PixelRect boxOf(const PixelRect& texels) const;
};

// The command for a quad, mapped by `view` (design units -> target pixels, y down); nullopt
// when it shows nothing (outside the clip, no area, no texels).
std::optional<DrawCommand> makeDrawCommand(const Texture* tex, const Vertex quad[4],
                                           BlendMode blend, const PixelMap& view,
                                           const PixelRect& clip);

} // namespace eng
