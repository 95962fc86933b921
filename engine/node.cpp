/*
 * Implements the scene-graph node: a tree of shared children with raw back pointers to the parent,
 * lazily sorted draw order, transforms composed up the parent chain, and enter and exit events
 * passed down it. addChild and removeChild keep the links and the events in step, so a child added
 * to a running node enters at once and a removed one exits before it is unlinked. Actions and
 * timers are forwarded to the Director's scheduler with the node as owner, and cleanup or
 * destruction drops them. visit walks the sorted children and carries the world transform down to
 * draw.
 */
#include "node.h"

#include "director.h"
#include "log.h"

#include <algorithm>
#include <atomic>
#include <numbers>

namespace eng {

namespace {
std::atomic<long> g_liveNodes{0};
// Shared by all nodes, so the numbers of any two siblings can be compared. The first child added
// gets 1, and 0 means never added.
unsigned long g_nextArrival = 0;

Scheduler& scheduler() {
    return Director::getInstance().getScheduler();
}
} // namespace

std::shared_ptr<Node> Node::create() {
    return std::make_shared<Node>();
}

Node::Node() {
    ++g_liveNodes;
}

Node::~Node() {
    // Children can outlive this node when someone else holds a reference, and parent_ is a raw
    // pointer, so it is cleared here or it would dangle.
    for (auto& c : children_)
        c->parent_ = nullptr;
    // The scheduler knows owners by address, so its entries must go before this memory is reused.
    // A node that never scheduled anything does not touch the Director here.
    if (hasScheduled_)
        scheduler().forgetOwner(this);
    --g_liveNodes;
}

long Node::liveCount() {
    return g_liveNodes.load();
}

// --- tree ---------------------------------------------------------------------------------

void Node::addChild(const std::shared_ptr<Node>& child) {
    addChild(child, child ? child->localZOrder_ : 0, child ? child->tag_ : -1);
}

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : -1);
}

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder, int tag) {
    if (!child || child.get() == this) {
        logLine("Node::addChild: null child or the node itself, ignored");
        return;
    }
    if (child->parent_) {
        logf("Node::addChild: child (tag %d) already has a parent, ignored", child->tag_);
        return;
    }
    // The parent check above does not catch the root of this node's own tree, which has no parent.
    // Adding it here would close a cycle of owning pointers and make every walk up parent_
    // endless.
    for (const Node* p = this; p; p = p->parent_) {
        if (p == child.get()) {
            logLine("Node::addChild: child is an ancestor of the node, ignored");
            return;
        }
    }
    // The links are complete before any event runs, so the child's onEnter already sees its parent
    // and can convert coordinates or remove itself.
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    child->orderOfArrival_ = ++g_nextArrival;
    children_.push_back(child);
    childrenDirty_ = true;
    // While this node is still entering, enterFinished_ is false and the child gets the second
    // event later, from this node's own dispatch. After that point nothing else would deliver it,
    // so it is sent here.
    if (running_) {
        child->dispatchEnter();
        if (enterFinished_)
            child->dispatchEnterTransitionDidFinish();
    }
}

// Exit events and cleanup run while the child is still linked, so handlers can use getParent().
// With cleanup false, its actions and timers are not stopped, which suits a node that will be
// added again.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this)
        return;
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const NodePtr& c) { return c.get() == child; });
    if (it == children_.end())
        return;
    NodePtr keep = *it; // the events below may drop other references
    if (keep->running_) {
        keep->dispatchExitTransitionDidStart();
        keep->dispatchExit();
    }
    if (cleanup)
        keep->cleanup();
    // The events may have changed the children; look the child up again.
    it = std::find(children_.begin(), children_.end(), keep);
    if (it != children_.end())
        children_.erase(it);
    keep->parent_ = nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag))
        removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // A copy is needed because removeChild erases from children_. It also keeps the children
    // alive, so one that a handler has already removed is still a valid pointer and is skipped by
    // the parent check.
    auto doomed = children_;
    for (auto& c : doomed)
        removeChild(c.get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_)
        parent_->removeChild(this, cleanup);
}

// The returned pointer carries no ownership and is valid only while something else, normally the
// tree, holds the child. Use childByTag to keep it across a removal.
Node* Node::getChildByTag(int tag) const {
    return childByTag(tag).get();
}

std::shared_ptr<Node> Node::childByTag(int tag) const {
    // Tags need not be unique. Sorting first makes the result the earliest match in drawing order
    // instead of one that depends on when the last sort ran.
    sortChildrenIfNeeded();
    for (auto& c : children_)
        if (c->tag_ == tag)
            return c;
    return nullptr;
}

// Returns the live vector, not a copy: adding, removing or re-sorting children while iterating
// over it disturbs the loop.
const std::vector<std::shared_ptr<Node>>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_)
        return;
    // std::sort is not stable, so arrival numbers break ties. Children with z 0, 0, -1 and
    // arrivals 1, 2, 3 come out as arrivals 3, 1, 2.
    std::sort(children_.begin(), children_.end(), [](const NodePtr& l, const NodePtr& r) {
        if (l->localZOrder_ != r->localZOrder_)
            return l->localZOrder_ < r->localZOrder_;
        return l->orderOfArrival_ < r->orderOfArrival_;
    });
    childrenDirty_ = false;
}

// Only marks the parent's list, so many changes in a frame cost one sort at the next read. The
// arrival number stays, so returning to an old z also restores the old place among equals.
void Node::setLocalZOrder(int z) {
    if (z == localZOrder_)
        return;
    localZOrder_ = z;
    if (parent_)
        parent_->childrenDirty_ = true;
}

// --- geometry -----------------------------------------------------------------------------

void Node::setPosition(Vec2 p) {
    position_ = p;
    transformChanged();
}

void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    transformChanged();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformChanged();
}

void Node::setContentSize(Size s) {
    contentSize_ = s;
    transformChanged();
}

void Node::setScale(float s) {
    setScale(s, s);
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    transformChanged();
}

void Node::setScaleX(float sx) {
    setScale(sx, scaleY_);
}
void Node::setScaleY(float sy) {
    setScale(scaleX_, sy);
}
float Node::getScale() const {
    return scaleX_;
}

void Node::setRotation(float degreesClockwise) {
    rotation_ = degreesClockwise;
    transformChanged();
}

Affine Node::nodeToParentTransform() const {
    // Scale and rotate about the anchor, then put the anchor at the position (or, ignoring the
    // anchor, put the unscaled origin at the position).
    const Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    const float rad = rotation_ * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    Affine t;
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    // With size 40x20, anchor (0.5, 0.5), position (100, 50) and scale 2, ap is (20, 10) and the
    // translation (60, 30). Ignoring the anchor moves the pivot to (120, 60) and the translation
    // to (80, 40).
    const Vec2 pivot = ignoreAnchor_ ? position_ + ap : position_;
    t.tx = pivot.x - (t.a * ap.x + t.c * ap.y);
    t.ty = pivot.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each parent goes on the left, because the node's own transform must act on a point first and
    // the root's last.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform() * t;
    return t;
}

// Needs non-zero scales on the node and all its ancestors, since a zero scale has no inverse.
Affine Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return worldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    return convertToNodeSpace(world) -
           Vec2{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(
        local + Vec2{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height});
}

// Covers this node's content size only, not its children. A 40x20 node turned by 90 degrees gives
// a 20x40 box.
Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect(Rect{{0, 0}, contentSize_});
}

// --- colour and opacity -------------------------------------------------------------------

void Node::setOpacity(uint8_t o) {
    opacity_ = o;
}
void Node::setColor(Color3B c) {
    color_ = c;
}

uint8_t Node::getDisplayedOpacity() const {
    unsigned v = opacity_;
    // The first ancestor with cascading off ends the walk, cutting off everything above it too.
    // The node's own flag matters only to its descendants. Each step truncates: 128 under a parent
    // of 128 gives 64.
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_)
        v = v * p->opacity_ / 255;
    return uint8_t(v);
}

Color3B Node::getDisplayedColor() const {
    unsigned r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return {uint8_t(r), uint8_t(g), uint8_t(b)};
}

// --- node events --------------------------------------------------------------------------

void Node::onEnter() {}
void Node::onEnterTransitionDidFinish() {}
void Node::onExitTransitionDidStart() {}
void Node::onExit() {}

// Recurses through the virtual cleanup, so overrides in the subtree run as well. The list is
// copied because an override may change the children.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    auto kids = children_;
    for (auto& c : kids)
        c->cleanup();
}

void Node::dispatchEnter() {
    if (running_)
        return;
    // The flags change before the handler runs, so a child added inside onEnter enters through
    // addChild. It is then in the copied list too, and its own running_ check stops a second
    // enter.
    running_ = true;
    enterFinished_ = false;
    exitStarted_ = false;
    // Holds the node through its handler, which may drop the last outside reference. Unlike
    // shared_from_this(), lock() gives null instead of throwing when no shared_ptr owns the node.
    NodePtr keep = weak_from_this().lock();
    onEnter();
    auto kids = children_; // handlers may add or remove children
    for (auto& c : kids)
        if (c->parent_ == this)
            c->dispatchEnter();
}

void Node::dispatchEnterTransitionDidFinish() {
    if (!running_ || enterFinished_)
        return;
    enterFinished_ = true;
    NodePtr keep = weak_from_this().lock();
    onEnterTransitionDidFinish();
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this)
            c->dispatchEnterTransitionDidFinish();
}

void Node::dispatchExitTransitionDidStart() {
    // The guard lets a transition announce the exit early: when removeChild sends the event again,
    // this node and its subtree branch are not notified twice.
    if (!running_ || exitStarted_)
        return;
    exitStarted_ = true;
    NodePtr keep = weak_from_this().lock();
    onExitTransitionDidStart();
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this)
            c->dispatchExitTransitionDidStart();
}

void Node::dispatchExit() {
    if (!running_)
        return;
    // Cleared before onExit, so a child added from that handler does not enter a node that is
    // leaving.
    running_ = false;
    NodePtr keep = weak_from_this().lock();
    onExit();
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this)
            c->dispatchExit();
}

// --- actions ------------------------------------------------------------------------------

Action* Node::runAction(const std::shared_ptr<Action>& action) {
    if (!action)
        return nullptr;
    scheduler().addAction(this, action);
    return action.get();
}

void Node::stopAction(Action* action) {
    if (hasScheduled_)
        scheduler().removeAction(this, action);
}

void Node::stopAllActions() {
    if (hasScheduled_)
        scheduler().removeAllActions(this);
}

void Node::stopActionByTag(int tag) {
    if (hasScheduled_)
        scheduler().removeActionByTag(this, tag);
}

Action* Node::getActionByTag(int tag) const {
    return hasScheduled_ ? scheduler().actionByTag(this, tag) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return hasScheduled_ ? scheduler().actionCount(this) : 0;
}

// --- timers -------------------------------------------------------------------------------

void Node::scheduleOnce(std::function<void()> fn, float delay, const std::string& key) {
    scheduler().scheduleOnce(this, std::move(fn), delay, key);
}

bool Node::scheduleOnceFirst(std::function<void()> fn, float delay, const std::string& key) {
    // With a delay of 0.5 s, calls at 0 s and 0.3 s fire once, at 0.5 s. The key is free again
    // once it no longer waits.
    if (isScheduled(key))
        return false;
    scheduleOnce(std::move(fn), delay, key);
    return true;
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    scheduler().schedule(this, std::move(fn), interval, key);
}

void Node::unschedule(const std::string& key) {
    if (hasScheduled_)
        scheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    if (hasScheduled_)
        scheduler().unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const {
    return hasScheduled_ && scheduler().isScheduled(this, key);
}

// --- drawing ------------------------------------------------------------------------------

void Node::draw(Renderer&, const Affine&) {}

// An invisible node hides its whole subtree, since the walk stops here.
void Node::visit(Renderer& renderer, const Affine& parentTransform) {
    if (!visible_)
        return;
    const Affine world = parentTransform * nodeToParentTransform();
    sortChildrenIfNeeded();
    // Index loop: a draw that changes the tree must not invalidate the walk.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        // The local reference keeps the child alive if its own visit removes it from the tree. The
        // size is read again on each pass for the same reason.
        NodePtr c = children_[i];
        c->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < children_.size(); ++i) {
        NodePtr c = children_[i];
        c->visit(renderer, world);
    }
}

} // namespace eng
