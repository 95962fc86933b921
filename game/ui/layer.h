#pragma once
// The base of every interactive node: a layer keeps an ordered list of responders (child
// layers that may take touches), offers each new touch to them by priority, and the first one
// hit captures the touch until it ends, dispatching it again to its own responders. A layer
// also builds its children from descriptor rows (`layout`), relays the node events to hooks
// that subclasses and instances replace, and runs actions while touches are off.
#include "engine/action.h"
#include "engine/math.h"
#include "engine/sprite.h"
#include "engine/touch.h"

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The priority a responder holds while it owns the current touch.
inline constexpr int MAX_TOUCH_PRIORITY = 99999999;

class Layer;
using LayerPtr = std::shared_ptr<Layer>;

// A field a descriptor row must give: it has no default, so a row that leaves it out does not
// compile.
template <class T> struct Required {
    T value;
    template <class U>
    requires std::convertible_to<U, T> Required(U&& v) : value(std::forward<U>(v)) {}
    operator const T&() const { return value; }
};

// One child of a screen or popup. Positions name the lower-left corner of the child's box in
// the parent's space; `cls` names the kit class ("SpriteLayer", "ButtonLayer", ...).
struct LayoutRow {
    Required<std::string> cls;
    std::string image = {};           // asset name of the child's sprite
    std::string spriteFrameName = {}; // used when `image` is empty
    Required<float> x;
    Required<float> y;
    Required<int> z;
    Required<int> tag;
    Required<int> touch;             // priority among the parent's responders; -1 keeps it out
    std::optional<float> width = {}; // with `height`: the child's content size
    std::optional<float> height = {};
    std::optional<eng::Color3B> color = {};
    std::optional<uint8_t> opacity = {}; // the row format carries it; the child ignores it
    std::optional<bool> visible = {};
    std::optional<float> scale = {};
    // Applied to the new child last: flags, numbers and handlers of its class.
    std::function<void(Layer&)> attributes = {};
    std::vector<LayoutRow> layout = {}; // nested rows, laid out inside the child
};

// Makes the kit classes that rows can name; a layer of any other class is made by `factory`.
using LayoutFactory = std::function<LayerPtr()>;
void registerLayoutClass(const std::string& cls, LayoutFactory factory);
// The new layer of that class, or nullptr when no class of that name is known.
LayerPtr createLayoutClass(const std::string& cls);

// Writes the log line for attributes given to a child of another class than they were
// written for.
void logAttributesMismatch(const Layer& child);

// Row attributes for a child of class T, e.g.
//   .attributes = attributesFor<ButtonLayer>([](ButtonLayer& b) { b.dimOnPress = false; })
// A child of another class is left alone and logged with its tag.
template <class T, class F> std::function<void(Layer&)> attributesFor(F fn) {
    return [fn = std::move(fn)](Layer& child) {
        if (auto* t = dynamic_cast<T*>(&child))
            fn(*t);
        else
            logAttributesMismatch(child);
    };
}

// A plain layer is placed by its lower-left corner and starts as large as the visible screen,
// like the engine's layer node.
class Layer : public eng::Node {
public:
    static std::shared_ptr<Layer> create();
    Layer();
    ~Layer() override;

    // --- touch fields ---------------------------------------------------------------------
    // The layer can be hit; set when it joins a responder list, cleared when it leaves it.
    bool isTouchEnabled = false;
    // When this responder handles a touch its dispatcher offers it to nobody else.
    bool swallowTouch = true;
    // The hit rectangle is the content rectangle scaled by these about its centre ...
    float touchHitScaleX = 1;
    float touchHitScaleY = 1;
    // ... and shifted by this, in the layer's own space.
    eng::Vec2 touchHitOffset;
    // On the screen the hit rectangle grows about its centre to at least this size (design
    // units), as far as the targets beside it leave room: each of two neighbours may take up to
    // the middle of the gap between them. A small picture still takes a child's finger.
    float minTouchSize = 0;
    // Inside the hit rectangle only the layer's own responders count; the rest lets touches
    // through to whoever stands after it.
    bool touchThroughTransparent = false;
    // Inside the hit rectangle only the layer's non-transparent pixels count.
    bool touchThroughTransparentStrict = false;
    // A touch began on this layer and has not ended yet.
    bool touchHasBegan = false;
    // The priority this responder had before it captured the current touch.
    std::optional<int> oldTouchPriority;

    // The owner's own handlers; x, y are world positions in design units. A began handler
    // that returns nothing (std::nullopt) takes the touch.
    std::function<std::optional<bool>(Layer&, float x, float y)> touchBeganHandler;
    std::function<void(Layer&, float x, float y)> touchMovedHandler;
    std::function<void(Layer&, float x, float y)> touchEndedHandler;
    // Runs after the ended handler on every end of a touch that began on this layer.
    std::function<void(Layer&)> tapHandler;

    // Per-instance node-event hooks; each runs after the class's own hook of the same event.
    std::function<void(Layer&)> enterHandler;
    std::function<void(Layer&)> exitHandler;
    std::function<void(Layer&)> enterTransitionFinishHandler;
    std::function<void(Layer&)> exitTransitionStartHandler;
    std::function<void(Layer&)> cleanupHandler;

    // Shared by all layers of all scenes: a touch's end may never have come because an advert
    // covered the screen; the next touch then ends the stale one first.
    static void setGlobalTouchIntercepted(bool flag);
    static bool isGlobalTouchIntercepted();

    // --- hit test and dispatch --------------------------------------------------------------
    // Whether a touch at the world point hits this layer.
    virtual bool touchHit(float x, float y);
    // The hit rectangle in the layer's own space.
    eng::Rect hitRect() const;
    // The hit rectangle on the screen (world design units), grown to the minimum touch size
    // unless `grow` is off.
    eng::Rect touchHitBox(bool grow = true) const;
    // Where on the screen the layer is seen or hit: its drawn box and its hit rectangle
    // together, in world coordinates.
    eng::Rect reachOnScreen() const;
    // Dispatch of one touch event: guards, then the responders, then the layer's own handling.
    // The result of Began says whether the layer takes the touch.
    virtual bool onTouch(eng::TouchPhase event, float x, float y);
    // The layer's own handling when no responder swallowed the event. Overrides end with the
    // base version.
    virtual bool onTouchBegan(float x, float y);
    virtual void onTouchMoved(float x, float y);
    virtual void onTouchEnded(float x, float y); // also for a cancelled touch

    // For a scene's root layer: the engine delivers its single touches to `onTouch` while on.
    // Takes effect when the layer is (or next gets) inside a running scene.
    void enableTouchDispatching(bool on);
    bool isTouchDispatchingEnabled() const { return touchDispatching_; }

    // --- responder list ---------------------------------------------------------------------
    void setTouchPriority(int p);
    int getTouchPriority() const { return touchPriority_; }
    // Enables the responder and inserts it ahead of the first one of lower or equal priority.
    void addToTouchResponders(const LayerPtr& responder);
    // Disables the responder and takes it out.
    void removeFromTouchResponders(Layer* responder);
    // Empties the list; the former members keep their fields.
    void removeAllTouchResponders();
    // Highest priority first.
    void reorderTouchResponders();
    // The living responders in dispatch order (the list owns none of them).
    std::vector<LayerPtr> getTouchResponders() const;
    // The layer in whose responder list this one stands, or nullptr.
    Layer* getTouchDispatcher() const;

    // --- descriptor rows --------------------------------------------------------------------
    // Builds one child per row, in order.
    void layout(const std::vector<LayoutRow>& rows);
    // The sprite a descriptor row gives a child of this class; plain layers do not use it.
    virtual void setLayoutSprite(const eng::SpritePtr& sprite);

    // --- node events ------------------------------------------------------------------------
    // Subclasses override these hooks and call the base; they are empty here apart from the
    // engine's own bookkeeping.
    void onEnter() override;
    void onExit() override;
    virtual void onEnterTransitionFinish() {}
    virtual void onExitTransitionStart() {}
    virtual void onCleanup() {}

    // --- actions and keys -------------------------------------------------------------------
    // Runs the action while the layer cannot be hit; a second call stops the first one and
    // gives the layer back the touch flag it had before. Returns the action started.
    eng::ActionPtr runActionSafe(const eng::FinitePtr& action);
    // Sets isTouchEnabled, or, while a safe action holds touches off, the flag that it gives
    // back at its end: a delayed re-enable that falls inside such an action is not undone by it.
    void setTouchEnabledAfterSafeAction(bool on);
    // The back key asks before quitting, on Android only.
    void enableKeypadHandling(bool on);

    // Engine node events relayed to the hooks above.
    void onEnterTransitionDidFinish() final;
    void onExitTransitionDidStart() final;
    void cleanup() final;

private:
    class RootTouchDelegate;
    void attachToScene();
    void detachFromScene();
    void layoutRow(const LayoutRow& row);
    void forgetDestroyedResponders();
    std::vector<LayerPtr> lockedResponders();

    int touchPriority_ = 0;
    std::vector<std::weak_ptr<Layer>> touchResponders_;
    std::weak_ptr<Layer> touchDispatcher_;
    bool touchDispatching_ = false;
    bool keypadHandling_ = false;
    std::unique_ptr<RootTouchDelegate> rootDelegate_;
    std::weak_ptr<eng::Node> attachedScene_;
    // The action last started by runActionSafe and the touch flag it saved, until it ends.
    eng::ActionPtr _actionRunningSafe;
    std::optional<bool> _origIsTouchEnabled;
};
