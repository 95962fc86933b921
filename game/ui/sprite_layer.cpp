/*
 * Shows one sprite under a fixed tag and turns touches into moves of the layer. Positions live in
 * the parent's space while both bounds are world rectangles, so each path converts between the
 * two. A touch's start stores the grip or the home position that its later events use, and at its
 * end going home takes precedence over gliding into restBounds.
 */
#include "game/ui/sprite_layer.h"

#include "engine/action.h"
#include "game/ui/free_place.h"

#include <algorithm>

// A given sprite is returned itself, the same one on each call, while a name makes a new sprite
// each time.
eng::SpritePtr SpriteSource::make() const {
    if (sprite_)
        return sprite_;
    if (!image_.empty())
        return eng::Sprite::create(image_);
    return nullptr;
}

std::shared_ptr<SpriteLayer> SpriteLayer::create() {
    return std::make_shared<SpriteLayer>();
}

std::shared_ptr<SpriteLayer> SpriteLayer::create(const SpriteSource& sprite) {
    auto layer = create();
    layer->setSprite(sprite);
    return layer;
}

std::shared_ptr<SpriteLayer> SpriteLayer::create(float width, float height) {
    auto layer = create();
    layer->setContentSize({width, height});
    return layer;
}

SpriteLayer::SpriteLayer() {
    // Placed by its centre, and as large as its sprite.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({});
}

// An absent source leaves the present sprite in place.
void SpriteLayer::setSprite(const SpriteSource& source) {
    const eng::SpritePtr sprite = source.make();
    if (!sprite)
        return;
    if (eng::Sprite* old = getSprite()) {
        // Read before removeChild, which may free the old sprite.
        sprite->setPosition(old->getPosition());
        removeChild(old);
    } else {
        if (autosize)
            setContentSize(sprite->getContentSize());
        const eng::Size size = getContentSize();
        // Without autosize the sprite is centred in the size already set: (50, 30) in a 100 x 60
        // layer.
        sprite->setPosition(size.width / 2, size.height / 2);
    }
    addChild(sprite, 0, SPRITE_LAYER_SPRITE_TAG);
}

eng::Sprite* SpriteLayer::getSprite() const {
    return dynamic_cast<eng::Sprite*>(getChildByTag(SPRITE_LAYER_SPRITE_TAG));
}

void SpriteLayer::setLayoutSprite(const eng::SpritePtr& sprite) {
    setSprite(sprite);
}

namespace {
// The touch in the space of the layer's parent, where its position lives.
eng::Vec2 inParentSpace(const eng::Node& layer, float x, float y) {
    const eng::Node* parent = layer.getParent();
    return parent ? parent->convertToNodeSpace({x, y}) : eng::Vec2{x, y};
}
} // namespace

eng::Vec2 SpriteLayer::centredUnder(eng::Vec2 finger) const {
    // The offset is unscaled, so it grows with the layer: offset (10, 0) at scale 2 and a finger
    // at (100, 100) give position (80, 100).
    return finger - eng::Vec2{moveOnTouchCenterOffset.x * getScaleX(),
                              moveOnTouchCenterOffset.y * getScaleY()};
}

bool SpriteLayer::onTouchBegan(float x, float y) {
    if (moveOnTouch) {
        // Recorded before auto-centring moves the layer below; afterwards, home would be under the
        // finger.
        if (restoreOnTouchEnded && autoChangeOriginalPosition)
            originalPosition = getPosition();
        const eng::Vec2 p = inParentSpace(*this, x, y);
        if (moveOnTouchAutoCenter)
            setPosition(centredUnder(p));
        else
            touchOffset = p - getPosition();
    }
    return Layer::onTouchBegan(x, y);
}

void SpriteLayer::onTouchMoved(float x, float y) {
    if (moveOnTouch) {
        const eng::Vec2 p = inParentSpace(*this, x, y);
        eng::Vec2 next = moveOnTouchAutoCenter ? centredUnder(p) : p - touchOffset;
        if (moveBounds) {
            const eng::Node* parent = getParent();
            const eng::Vec2 worldMin{moveBounds->getMinX(), moveBounds->getMinY()};
            const eng::Vec2 worldMax{moveBounds->getMaxX(), moveBounds->getMaxY()};
            const eng::Vec2 lo = parent ? parent->convertToNodeSpace(worldMin) : worldMin;
            const eng::Vec2 hi = parent ? parent->convertToNodeSpace(worldMax) : worldMax;
            // The box is the unscaled content size centred on the position.
            const eng::Size size = getContentSize();
            // With lo.x = 0 and a width of 100, a next.x of 30 would put the left edge at -20, so
            // it becomes 50.
            if (next.x - size.width / 2 < lo.x)
                next.x = lo.x + size.width / 2;
            else if (next.x + size.width / 2 > hi.x)
                next.x = hi.x - size.width / 2;
            if (next.y - size.height / 2 < lo.y)
                next.y = lo.y + size.height / 2;
            else if (next.y + size.height / 2 > hi.y)
                next.y = hi.y - size.height / 2;
        }
        setPosition(next);
    }
    Layer::onTouchMoved(x, y);
}

void SpriteLayer::onTouchEnded(float x, float y) {
    // With no originalPosition known, the layer falls through to restBounds.
    if (moveOnTouch && restoreOnTouchEnded && originalPosition)
        runActionSafe(eng::MoveTo(0.2f, *originalPosition));
    else if (moveOnTouch && restBounds)
        glideInside(*restBounds);
    Layer::onTouchEnded(x, y);
}

void SpriteLayer::glideInside(const eng::Rect& bounds) {
    const eng::Node* parent = getParent();
    // Unlike the drag limit, this box includes the layer's scale, and the parent's transform takes
    // it to world space.
    const eng::Rect box =
        parent ? parent->nodeToWorldTransform().applyToRect(getBoundingBox()) : getBoundingBox();
    // restKeepsOff is asked at each release, so its rectangles are current; unset, nothing is kept
    // clear.
    const eng::Vec2 by = free_place::nearestMove(
        box, reachOnScreen(), bounds, restKeepsOff ? restKeepsOff() : std::vector<eng::Rect>{});
    if (by.x == 0 && by.y == 0)
        return;
    // The shift is in world units, so it is added there and the sum converted back for MoveTo.
    // Under a parent at the origin with scale 2, position (10, 10) is (20, 20) in the world; a
    // shift of (6, 0) gives (26, 20), which is (13, 10) for the parent.
    const eng::Vec2 world =
        (parent ? parent->convertToWorldSpace(getPosition()) : getPosition()) + by;
    runActionSafe(eng::MoveTo(0.2f, parent ? parent->convertToNodeSpace(world) : world));
}
