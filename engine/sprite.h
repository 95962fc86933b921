#pragma once
#include "node.h"
#include "texture.h"

namespace eng {

enum class BlendMode { Alpha, Additive };

// A textured quad. Anchor (0.5, 0.5) by default; content size is the frame's size. A sprite
// made from a missing file is empty (draws nothing, zero size) and is still usable.
class Sprite : public Node {
public:
    static std::shared_ptr<Sprite> create(); // empty
    static std::shared_ptr<Sprite> create(const std::string& file);
    static std::shared_ptr<Sprite> createWithTexture(TexturePtr tex);
    static std::shared_ptr<Sprite> createWithSpriteFrame(SpriteFramePtr frame);
    static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& name);
    Sprite();

    void setTexture(TexturePtr tex); // whole texture
    void setTexture(const std::string& file);
    TexturePtr getTexture() const { return frame_ ? frame_->texture : nullptr; }
    void setSpriteFrame(SpriteFramePtr frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFramePtr getSpriteFrame() const { return frame_; }
    bool isFrameDisplayed(const SpriteFramePtr& f) const { return frame_ == f; }
    void setTextureRect(Rect pixelRect);
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendMode(BlendMode m) { blend_ = m; }
    BlendMode getBlendMode() const { return blend_; }

    // Alpha (0..255) of the picture under a point in this node's space (lower-left origin);
    // 0 outside the picture or for an empty sprite.
    uint8_t alphaAtNodePoint(Vec2 local) const;

    void draw(Renderer& renderer, const Affine& worldTransform) override;

private:
    SpriteFramePtr frame_;
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

using SpritePtr = std::shared_ptr<Sprite>;

// Frames and timing for the Animate action.
class Animation {
public:
    static std::shared_ptr<Animation> create(std::vector<SpriteFramePtr> frames, float delayPerUnit,
                                             unsigned loops = 1);
    std::vector<SpriteFramePtr> frames;
    float delayPerUnit = 0.1f;
    unsigned loops = 1;
    bool restoreOriginalFrame = false;
    float duration() const { return delayPerUnit * float(frames.size()) * float(loops); }
};

} // namespace eng
