/*
 * Shows a movable container through a window of fixed size. Scrolling moves container_, while the
 * clip stays with the node itself. The tag marks the one scroll action, so a new offset can
 * replace it.
 */
#include "action.h"
#include "drawables.h"
#include "renderer.h"

namespace eng {

namespace {
constexpr int kScrollActionTag = 0x5c011;
}

std::shared_ptr<ClippingNode> ClippingNode::create(Size viewSize) {
    auto node = std::make_shared<ClippingNode>();
    node->setContentSize(viewSize);
    return node;
}

ClippingNode::ClippingNode() : container_(Node::create()) {
    setIgnoreAnchorPointForPosition(true);
    addChild(container_);
}

void ClippingNode::setContentOffset(Vec2 offset) {
    // A scroll still running would otherwise move the container away from this offset at its next
    // step.
    container_->stopActionByTag(kScrollActionTag);
    container_->setPosition(offset);
}

Vec2 ClippingNode::getContentOffset() const {
    return container_->getPosition();
}

void ClippingNode::setContentOffsetInDuration(Vec2 offset, float duration) {
    container_->stopActionByTag(kScrollActionTag);
    if (duration <= 0) {
        container_->setPosition(offset);
        return;
    }
    auto move = EaseOut(MoveTo(duration, offset), 2);
    move->setTag(kScrollActionTag);
    container_->runAction(move);
}

void ClippingNode::visit(Renderer& renderer, const Affine& parentTransform) {
    // Returns before pushClip, so that each push keeps its matching popClip.
    if (!isVisible())
        return;
    const Size size = getContentSize();
    const Affine world = parentTransform * nodeToParentTransform();
    renderer.pushClip(world.applyToRect(Rect(0, 0, size.width, size.height)));
    Node::visit(renderer, parentTransform);
    renderer.popClip();
}

} // namespace eng
