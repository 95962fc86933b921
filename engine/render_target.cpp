/*
 * Renders nodes into an image kept in memory. Each draw renders the node through an offscreen pass
 * and lays the result over what the image already holds, so draws accumulate until clear()
 * overwrites every pixel.
 */
#include "render_target.h"

#include "director.h"
#include "log.h"
#include "renderer.h"

#include <algorithm>

namespace eng {

namespace {

// Offscreen drawing before the program has a screen (tools, tests) goes through a private
// software renderer.
Renderer* offscreenRenderer() {
    if (Renderer* r = Director::getInstance().getRenderer())
        return r;
    static std::unique_ptr<Renderer> own = createHeadlessRenderer(1, 1);
    return own.get();
}

// Straight-alpha "over": `top` laid on `dst` in place.
void composite(Image& dst, const Image& top) {
    if (top.width != dst.width || top.height != dst.height)
        return;
    // Where both pixels show, the colours are averaged by weight. With top alpha 128 over an
    // opaque pixel, `below` is 127 and outA 255, so 200 over 100 gives 38427 / 255 = 150.
    for (size_t i = 0; i + 3 < dst.rgba.size(); i += 4) {
        const unsigned ta = top.rgba[i + 3];
        if (ta == 0)
            continue;
        const unsigned da = dst.rgba[i + 3];
        // Copying also covers an empty destination, whose colour must not bleed into the result.
        if (ta == 255 || da == 0) {
            std::copy_n(&top.rgba[i], 4, &dst.rgba[i]);
            continue;
        }
        const unsigned below = da * (255 - ta) / 255; // weight of what was there, 0..255
        const unsigned outA = ta + below;
        for (size_t k = 0; k < 3; ++k)
            dst.rgba[i + k] =
                uint8_t((top.rgba[i + k] * ta + dst.rgba[i + k] * below + outA / 2) / outA);
        dst.rgba[i + 3] = uint8_t(outA);
    }
}

} // namespace

// Negative sizes become 0, giving an empty image that draw() refuses, and a ratio that is not
// positive becomes 1.
RenderTexture::RenderTexture(int widthPx, int heightPx, float pixelsPerUnit)
    : image_(std::max(widthPx, 0), std::max(heightPx, 0)),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 1) {}

void RenderTexture::clear(Color4B c) {
    for (size_t i = 0; i + 3 < image_.rgba.size(); i += 4) {
        image_.rgba[i] = c.r;
        image_.rgba[i + 1] = c.g;
        image_.rgba[i + 2] = c.b;
        image_.rgba[i + 3] = c.a;
    }
}

void RenderTexture::draw(Node& node) {
    const Node* parent = node.getParent();
    draw(node, parent ? parent->nodeToWorldTransform() : Affine::identity());
}

void RenderTexture::draw(Node& node, const Affine& parentTransform) {
    Renderer* r = offscreenRenderer();
    if (!r || image_.empty()) {
        logLine("render target: nothing to draw into");
        return;
    }
    // The pass must be closed by endOffscreen(), which also hands over the picture, at the same
    // size composite() requires.
    r->beginOffscreen(image_.width, image_.height, pixelsPerUnit_, {0, 0});
    node.visit(*r, parentTransform);
    composite(image_, r->endOffscreen());
}

} // namespace eng
