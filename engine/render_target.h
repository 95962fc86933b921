#pragma once
// Offscreen drawing: render a subtree into pixels, read them back, save PNG or JPEG.
#include "image.h"
#include "node.h"

namespace eng {

class RenderTexture {
public:
    // A target of width x height pixels showing the design-unit rect (0, 0, width/scale,
    // height/scale) of the world; scale is pixels per design unit.
    RenderTexture(int widthPx, int heightPx, float pixelsPerUnit = 1);
    void clear(Color4B c);
    // Draws node and its subtree with its current world transform.
    void draw(Node& node);
    // Draws node as if its parent's transform were `parentTransform`.
    void draw(Node& node, const Affine& parentTransform);
    const Image& readPixels() const { return image_; }
    // The pixels themselves, leaving the target empty.
    Image takePixels() { return std::move(image_); }
    bool savePNG(const std::string& path) const { return image_.savePNG(path); }
    bool saveJPEG(const std::string& path, int quality = 90) const {
        return image_.saveJPEG(path, quality);
    }

private:
    Image image_;
    float pixelsPerUnit_;
};

} // namespace eng
