#pragma once
// The scene-graph node. Children are owned by their parent; everything else that refers to a
// node (actions elsewhere, responder lists, callbacks) holds a weak_ptr, so nothing dangles.
// Actions and timers of a node tick only while the node is running (between enter and exit)
// and are discarded when the node is cleaned up.
#include "math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Action;
class Renderer;

class Node : public std::enable_shared_from_this<Node> {
public:
    static std::shared_ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- tree -------------------------------------------------------------------------
    void addChild(const std::shared_ptr<Node>& child);
    void addChild(const std::shared_ptr<Node>& child, int localZOrder);
    void addChild(const std::shared_ptr<Node>& child, int localZOrder, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    std::shared_ptr<Node> childByTag(int tag) const;
    // Children in drawing order: local z-order, then order of insertion.
    const std::vector<std::shared_ptr<Node>>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    std::shared_ptr<Node> self() { return shared_from_this(); }
    std::weak_ptr<Node> weak() { return weak_from_this(); }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }

    // --- geometry ---------------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    // When true the node's origin sits at its position whatever the anchor (layers, scenes).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScale() const; // scale x (asserts nothing when x != y)
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degreesClockwise);
    float getRotation() const { return rotation_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // Transform from this node's space to its parent's / to the world (the scene).
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The same relative to the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;
    // Axis-aligned box of the content in the parent's space.
    Rect getBoundingBox() const;

    // --- colour and opacity (cascading to children when enabled, on by default) ---------
    virtual void setOpacity(uint8_t o);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const; // own opacity times the cascaded parents'
    virtual void setColor(Color3B c);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool e) { cascadeOpacity_ = e; }
    void setCascadeColorEnabled(bool e) { cascadeColor_ = e; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- node events --------------------------------------------------------------------
    // Overrides must call the base. Order: enter, enter-transition-finished on the way in;
    // exit-transition-started, exit, cleanup on the way out. Children follow their parent: the
    // engine calls a node's whole handler before any child's, wherever the override calls the
    // base, so calling onEnter() by hand does not reach the children (dispatchEnter() does).
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // The engine delivers the events through these: each calls the node's own event and then
    // its children's (children follow their parent), skipping nodes already in that state.
    void dispatchEnter();
    void dispatchEnterTransitionDidFinish();
    void dispatchExitTransitionDidStart();
    void dispatchExit();

    // --- actions ------------------------------------------------------------------------
    Action* runAction(const std::shared_ptr<Action>& action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- timers on the virtual clock, keyed by name; re-scheduling a key replaces it ---
    void scheduleOnce(std::function<void()> fn, float delay, const std::string& key);
    // Like scheduleOnce, but while the key still waits the first call stands: a press repeated
    // before it fires neither postpones nor doubles it. Whether this call scheduled it.
    bool scheduleOnceFirst(std::function<void()> fn, float delay, const std::string& key);
    // Calls fn(dt) every `interval` seconds (every frame when 0); repeats forever.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // --- drawing ------------------------------------------------------------------------
    // Draws this node's own content with the given world transform; the default draws nothing.
    virtual void draw(Renderer& renderer, const Affine& worldTransform);
    // Draws this node and its visible subtree in order: children with z < 0, self, others.
    virtual void visit(Renderer& renderer, const Affine& parentTransform);

    // Count of live Node objects in the process, for leak checks in tests.
    static long liveCount();

protected:
    // Called after any change of position/scale/rotation/anchor/size.
    virtual void transformChanged() {}
    void sortChildrenIfNeeded() const;

private:
    friend class Scheduler; // marks nodes that own timers or actions
    Node* parent_ = nullptr;
    mutable std::vector<std::shared_ptr<Node>> children_;
    mutable bool childrenDirty_ = false;
    int localZOrder_ = 0;
    unsigned long orderOfArrival_ = 0;
    int tag_ = -1;
    std::string name_;
    Vec2 position_;
    Vec2 anchor_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = true;
    bool running_ = false;
    bool enterFinished_ = false; // enter-transition-finished delivered since the last enter
    bool exitStarted_ = false;   // exit-transition-started delivered since the last enter
    bool hasScheduled_ = false;  // ever had timers or actions (destructor must drop them)
};

using NodePtr = std::shared_ptr<Node>;

} // namespace eng
