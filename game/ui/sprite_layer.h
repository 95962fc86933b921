#pragma once
// A layer that shows one sprite, positioned by its centre. It can follow the finger (by the
// grip point or centred under it), stay inside bounds while dragged and glide back to where
// it was taken from.
#include "game/ui/layer.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The tag of the layer's sprite among its children.
inline constexpr int SPRITE_LAYER_SPRITE_TAG = 10086;

// A sprite given as a sprite, as an image name, or absent (empty name or nullptr).
class SpriteSource {
public:
    SpriteSource() = default;
    SpriteSource(std::nullptr_t) {}
    SpriteSource(eng::SpritePtr sprite) : sprite_(std::move(sprite)) {}
    SpriteSource(std::string image) : image_(std::move(image)) {}
    SpriteSource(const char* image) : image_(image) {}
    // The sprite, made from the image file when a name was given; nullptr when absent.
    eng::SpritePtr make() const;

private:
    eng::SpritePtr sprite_;
    std::string image_;
};

class SpriteLayer : public Layer {
public:
    static std::shared_ptr<SpriteLayer> create();
    static std::shared_ptr<SpriteLayer> create(const SpriteSource& sprite);
    // An empty layer of that content size.
    static std::shared_ptr<SpriteLayer> create(float width, float height);
    SpriteLayer();

    // The first sprite given sets the layer's content size.
    bool autosize = true;
    // The layer follows the finger while touched ...
    bool moveOnTouch = false;
    // ... with this point of it (relative to the centre, unscaled) under the finger, instead
    // of keeping the grip point where the finger landed.
    bool moveOnTouchAutoCenter = false;
    eng::Vec2 moveOnTouchCenterOffset;
    // At the end of a touch the layer glides back to originalPosition in 0.2 s, untouchable
    // meanwhile.
    bool restoreOnTouchEnded = false;
    // Each touch first records the current position as originalPosition.
    bool autoChangeOriginalPosition = true;
    std::optional<eng::Vec2> originalPosition;
    // World rectangle that the layer's box stays inside while dragged.
    std::optional<eng::Rect> moveBounds;
    // World rectangle that a layer left where it was let go (no restore) glides back inside
    // of, drawn box and all, in 0.2 s: a finger at the screen's edge may hold it by its rim
    // with most of it beyond.
    std::optional<eng::Rect> restBounds;
    // World rectangles that such a layer leaves clear where it rests (the buttons a child must
    // still reach, the places of other tools): it glides to the nearest place inside
    // restBounds whose reach overlaps none of them.
    std::function<std::vector<eng::Rect>()> restKeepsOff;
    // Finger minus position at the start of the current drag, in the parent's space.
    eng::Vec2 touchOffset;

    // A second sprite takes the place of the first and keeps the layer's content size.
    void setSprite(const SpriteSource& sprite);
    eng::Sprite* getSprite() const;
    void setLayoutSprite(const eng::SpritePtr& sprite) override;

    bool onTouchBegan(float x, float y) override;
    void onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

private:
    // The position that puts the auto-centre point under the finger (parent's space).
    eng::Vec2 centredUnder(eng::Vec2 finger) const;
    // Glides the layer's drawn box inside `bounds` (world), if it sticks out.
    void glideInside(const eng::Rect& bounds);
};
