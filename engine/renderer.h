#pragma once
// What drawables need from a backend. Coordinates handed in are world design units; the
// renderer maps them to its pixels (y flipped) through its view transform.
#include "image.h"
#include "math.h"
#include "texture.h"

#include <memory>

namespace eng {

enum class BlendMode;

struct Vertex {
    Vec2 pos;      // world design units
    Vec2 uv;       // texture coordinates 0..1 (ignored for solid quads)
    Color4B color; // tint and opacity
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Design units -> pixels of the current target.
    virtual void setView(float pixelsPerUnit, Vec2 originUnits, int widthPx, int heightPx) = 0;
    virtual void clear(Color4B c) = 0;
    // Two triangles (0,1,2) and (2,3,0) of a quad, textured (tex may be null for a solid fill).
    virtual void drawQuad(const Texture* tex, const Vertex quad[4], BlendMode blend) = 0;
    // Clip rectangles in world design units (axis-aligned), nested by intersection.
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;
    // Pixels of what has been drawn so far.
    virtual Image readPixels() = 0;
    virtual void present() = 0;
    // Redirects drawing into an offscreen image of the given size, cleared to transparent;
    // end returns its pixels (straight alpha) and drawing goes back where it went before.
    // Offscreen drawing may nest.
    virtual void beginOffscreen(int widthPx, int heightPx, float pixelsPerUnit,
                                Vec2 originUnits) = 0;
    virtual Image endOffscreen() = 0;
    // Makes whatever the backend needs to draw `tex` now, so that its first frame on the screen
    // does not pay for it (a loading screen calls it for the next scene's pictures).
    virtual void prepareTexture(const Texture& tex) { (void)tex; }
    // Number of quads drawn since the last clear, for benchmarks.
    virtual size_t quadCount() const = 0;
    // The window lost its pixels (uncovered, resized): the next present shows all of the frame.
    virtual void windowExposed() {}
};

} // namespace eng

namespace eng {
// The software compositor drawing into a frame of its own: no display needed.
std::unique_ptr<Renderer> createHeadlessRenderer(int widthPx, int heightPx);
} // namespace eng
