#include "game/ui/layer.h"

#include "engine/application.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "game/core/app_state.h"
#include "game/core/device_profile.h"
#include "game/core/game_log.h"
#include "game/core/utils.h"

#include <algorithm>
#include <vector>

namespace {

bool isEnd(eng::TouchPhase event) {
    return event == eng::TouchPhase::Ended || event == eng::TouchPhase::Cancelled;
}

// The node's place in the drawing order: its index among its siblings (as they are drawn), and
// its parent's, up to the top. A later path is drawn over an earlier one.
std::vector<size_t> drawOrderPath(const eng::Node& node) {
    std::vector<size_t> path;
    // Stops at the node without a parent, which itself gets an empty path. The first child of the
    // top node's third child gets {2, 0}; as a longer path with the same start compares greater, a
    // child counts as drawn over its parent.
    for (const eng::Node* n = &node; n->getParent(); n = n->getParent()) {
        const auto& siblings = n->getParent()->getChildren();
        const auto at = std::find_if(siblings.begin(), siblings.end(),
                                     [n](const eng::NodePtr& s) { return s.get() == n; });
        path.push_back(size_t(at - siblings.begin()));
    }
    // The indices were collected from the node upwards, while the comparison has to start at the
    // top.
    std::reverse(path.begin(), path.end());
    return path;
}

eng::Scene* sceneOf(eng::Node* node) {
    // The search includes the node itself and gives null when it is not inside a scene.
    for (eng::Node* n = node; n; n = n->getParent())
        if (auto* scene = dynamic_cast<eng::Scene*>(n))
            return scene;
    return nullptr;
}

// The back key on Android: ask before the game quits.
void askBeforeQuitting(eng::Key key) {
    if (key != eng::Key::Back)
        return;
    Utils::sharedUtils()->startAlertView(
        "", "Are you sure you want to quit the game? Your current progress will be lost.", "Yes",
        "Cancel", [](const std::string& answer) {
            // The answer comes through a callback, so the application is looked up then and not
            // when the key is pressed. Any other answer changes nothing.
            if (answer == "alertViewYes")
                if (auto* app = eng::Application::current())
                    app->requestQuit();
        });
}
} // namespace

// The engine hands the running scene's touches to this; it passes them to the root layer.
class Layer::RootTouchDelegate : public eng::TouchDelegate {
public:
    // Holding a plain reference works because the layer owns this delegate and disconnects it from
    // the scene before both go.
    explicit RootTouchDelegate(Layer& layer) : layer_(layer) {}
    bool onTouchBegan(eng::Touch& t) override { return deliver(eng::TouchPhase::Began, t); }
    void onTouchMoved(eng::Touch& t) override { deliver(eng::TouchPhase::Moved, t); }
    void onTouchEnded(eng::Touch& t) override { deliver(eng::TouchPhase::Ended, t); }
    void onTouchCancelled(eng::Touch& t) override { deliver(eng::TouchPhase::Cancelled, t); }

private:
    bool deliver(eng::TouchPhase event, const eng::Touch& t) {
        return layer_.onTouch(event, t.location.x, t.location.y);
    }
    Layer& layer_;
};

std::shared_ptr<Layer> Layer::create() {
    return std::make_shared<Layer>();
}

Layer::Layer() {
    // Like the engine's layer node: placed by its lower-left corner, as large as the screen.
    setIgnoreAnchorPointForPosition(true);
    setContentSize(eng::Director::getInstance().getVisibleSize());
}

Layer::~Layer() {
    // The scene keeps a raw pointer to the delegate, so it has to be cleared before the layer's
    // members are destroyed.
    detachFromScene();
}

void Layer::setGlobalTouchIntercepted(bool flag) {
    // One flag for the whole game, not one per layer; onTouch() clears it for each event it lets
    // through.
    G::globalTouchIntercepted = flag;
}

bool Layer::isGlobalTouchIntercepted() {
    return G::globalTouchIntercepted;
}

// --- hit test and dispatch ------------------------------------------------------------------

namespace {

eng::Rect drawnHitBox(const Layer& layer) {
    return layer.nodeToWorldTransform().applyToRect(layer.hitRect());
}

eng::Rect grown(const eng::Rect& box, float size) {
    const float w = std::max(box.size.width, size), h = std::max(box.size.height, size);
    return {box.getMidX() - w / 2, box.getMidY() - h / 2, w, h};
}

bool overlapping(const eng::Rect& a, const eng::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// Cuts `box` (grown from `mine`) back to the middle of the gap between `mine` and a
// neighbour's `theirs`, along the axis where the gap is widest. Pictures that overlap a little
// (tools staggered in a column) do not grow towards each other; over each other (a button on a
// card), neither grows at all.
void trimAgainst(eng::Rect& box, const eng::Rect& mine, const eng::Rect& theirs, float theirSize) {
    if (!overlapping(box, grown(theirs, theirSize)))
        return;
    const float gapRight = theirs.getMinX() - mine.getMaxX();
    const float gapLeft = mine.getMinX() - theirs.getMaxX();
    const float gapUp = theirs.getMinY() - mine.getMaxY();
    const float gapDown = mine.getMinY() - theirs.getMaxY();
    const float widest = std::max({gapRight, gapLeft, gapUp, gapDown});
    const bool across = widest == gapRight || widest == gapLeft;
    const float smaller = across ? std::min(mine.size.width, theirs.size.width)
                                 : std::min(mine.size.height, theirs.size.height);
    const float gap = std::max(0.0f, widest);
    float x0 = box.getMinX(), y0 = box.getMinY(), x1 = box.getMaxX(), y1 = box.getMaxY();
    if (widest < -smaller / 4) {
        x0 = std::max(x0, mine.getMinX());
        y0 = std::max(y0, mine.getMinY());
        x1 = std::min(x1, mine.getMaxX());
        y1 = std::min(y1, mine.getMaxY());
    } else if (widest == gapRight) {
        x1 = std::min(x1, mine.getMaxX() + gap / 2);
    } else if (widest == gapLeft) {
        x0 = std::max(x0, mine.getMinX() - gap / 2);
    } else if (widest == gapUp) {
        y1 = std::min(y1, mine.getMaxY() + gap / 2);
    } else {
        y0 = std::max(y0, mine.getMinY() - gap / 2);
    }
    box = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The other shown targets that grow their hit boxes, wherever they stand in the scene: the
// tools of a toolbox and the items of a shelf each have a parent of their own.
void collectTargets(const eng::Node& node, const Layer* self, std::vector<const Layer*>& out) {
    if (!node.isVisible() || node.getDisplayedOpacity() == 0)
        return;
    if (const auto* layer = dynamic_cast<const Layer*>(&node);
        layer && layer != self && layer->minTouchSize > 0 && layer->isTouchEnabled &&
        layer->getTouchDispatcher())
        out.push_back(layer);
    for (const auto& child : node.getChildren())
        collectTargets(*child, self, out);
}

const eng::Node* sceneRoot(const eng::Node& node) {
    const eng::Node* root = &node;
    while (root->getParent())
        root = root->getParent();
    return root;
}

} // namespace

eng::Rect Layer::touchHitBox(bool grow) const {
    const eng::Rect mine = drawnHitBox(*this);
    if (minTouchSize <= 0 || !grow)
        return mine;

    eng::Rect box = grown(mine, minTouchSize);
    std::vector<const Layer*> peers;
    collectTargets(*sceneRoot(*this), this, peers);
    for (const Layer* other : peers)
        trimAgainst(box, mine, drawnHitBox(*other), other->minTouchSize);
    return box;
}

eng::Rect Layer::hitRect() const {
    const eng::Size size = getContentSize();
    const float w = size.width * touchHitScaleX;
    const float h = size.height * touchHitScaleY;
    return {-(w - size.width) / 2 + touchHitOffset.x, -(h - size.height) / 2 + touchHitOffset.y, w,
            h};
}

eng::Rect Layer::reachOnScreen() const {
    const eng::Size size = getContentSize();
    return nodeToWorldTransform().applyToRect(
        hitRect().unionWithRect({0, 0, size.width, size.height}));
}

bool Layer::touchHit(float x, float y) {
    if (!isTouchEnabled || !isVisible())
        return false;
    if (minTouchSize > 0) {
        if (!touchHitBox().containsPoint({x, y}))
            return false;
        // Beside its picture, in the grown part, the layer takes the touch whatever it shows,
        // unless another target is drawn there (one passing by on its way into a toolbox).
        if (!hitRect().containsPoint(convertToNodeSpace({x, y}))) {
            std::vector<const Layer*> peers;
            collectTargets(*sceneRoot(*this), this, peers);
            return std::none_of(peers.begin(), peers.end(), [x, y](const Layer* other) {
                return other->hitRect().containsPoint(other->convertToNodeSpace({x, y}));
            });
        }
    } else if (!hitRect().containsPoint(convertToNodeSpace({x, y}))) {
        return false;
    }
    if (touchThroughTransparentStrict)
        return !Utils::transparentHitTest(this, {x, y});
    if (touchThroughTransparent) {
        const auto responders = lockedResponders();
        return std::any_of(responders.begin(), responders.end(),
                           [x, y](const LayerPtr& r) { return r->touchHit(x, y); });
    }
    return true;
}

bool Layer::onTouch(eng::TouchPhase event, float x, float y) {
    // The end of a touch in progress still counts: without it the layer would wait for ever.
    if (G::isAndroid && G::isBackground && !(isEnd(event) && touchHasBegan)) {
        gameLog("++++++ discard touch events when application is in background ++++++");
        return false;
    }
    if (event == eng::TouchPhase::Began) {
        if (touchHasBegan) {
            // The end of the touch in progress never came (an advert covered the screen):
            // end it here; the new touch is refused either way.
            if (G::globalTouchIntercepted)
                onTouch(eng::TouchPhase::Ended, x, y);
            return false;
        }
        touchHasBegan = true;
    } else if (isEnd(event)) {
        if (!touchHasBegan)
            return true;
        touchHasBegan = false;
    }
    G::globalTouchIntercepted = false;

    // Handlers may take this layer out of the tree; it lives until the dispatch is over.
    const auto keepAlive = weak_from_this().lock();
    // A snapshot: capturing re-sorts the list, and the offer goes on with those that followed.
    for (const LayerPtr& r : lockedResponders()) {
        const bool owns = r->getTouchPriority() == MAX_TOUCH_PRIORITY;
        if (!owns && !(event == eng::TouchPhase::Began && r->touchHit(x, y)))
            continue;
        if (event == eng::TouchPhase::Began && !owns) {
            r->oldTouchPriority = r->getTouchPriority();
            r->setTouchPriority(MAX_TOUCH_PRIORITY);
        }
        const bool result = r->onTouch(event, x, y);
        // A refused touch is over: nothing more of it comes, to the responder or to this layer.
        const bool refused = event == eng::TouchPhase::Began && !result;
        if (isEnd(event) || refused)
            r->setTouchPriority(r->oldTouchPriority.value_or(0));
        if (r->swallowTouch) {
            if (refused)
                touchHasBegan = false;
            return result;
        }
    }

    switch (event) {
    case eng::TouchPhase::Began:
        if (!onTouchBegan(x, y)) {
            touchHasBegan = false;
            return false;
        }
        return true;
    case eng::TouchPhase::Moved:
        onTouchMoved(x, y);
        return true;
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Cancelled:
        onTouchEnded(x, y);
        return true;
    }
    return true;
}

// Handlers run from copies: a handler may replace itself.
bool Layer::onTouchBegan(float x, float y) {
    // A handler that returns no value accepts the touch; only an explicit false refuses it.
    if (const auto handler = touchBeganHandler)
        return handler(*this, x, y).value_or(true);
    return true;
}

void Layer::onTouchMoved(float x, float y) {
    if (const auto handler = touchMovedHandler)
        handler(*this, x, y);
}

void Layer::onTouchEnded(float x, float y) {
    if (const auto handler = touchEndedHandler)
        handler(*this, x, y);
    // Read after the end handler has run, so a tap handler set there is the one called. It runs
    // for cancelled touches too, since both phases arrive here.
    if (const auto handler = tapHandler)
        handler(*this);
}

void Layer::enableTouchDispatching(bool on) {
    touchDispatching_ = on;
    attachToScene();
}

// --- responder list -------------------------------------------------------------------------

void Layer::setTouchPriority(int p) {
    if (p == touchPriority_)
        return;
    touchPriority_ = p;
    // The dispatcher sorts again at once, so the new priority counts for the next touch. An
    // unchanged value returned earlier and saves that work.
    if (Layer* dispatcher = getTouchDispatcher())
        dispatcher->reorderTouchResponders();
}

void Layer::addToTouchResponders(const LayerPtr& responder) {
    if (!responder)
        return;
    responder->isTouchEnabled = true;
    responder->touchDispatcher_ = std::static_pointer_cast<Layer>(weak_from_this().lock());
    // The search below uses each locked pointer without a check, so expired entries must go first.
    forgetDestroyedResponders();
    const int p = responder->getTouchPriority();
    // Inserts before the first entry of equal or lower priority: adding 5 to 10, 5, 5 puts it in
    // second place. The newest of equals therefore leads until the next sort orders them by
    // drawing. No check for duplicates is made, so a responder should be added once.
    const auto at = std::find_if(
        touchResponders_.begin(), touchResponders_.end(),
        [p](const std::weak_ptr<Layer>& w) { return w.lock()->getTouchPriority() <= p; });
    touchResponders_.insert(at, responder);
}

void Layer::removeFromTouchResponders(Layer* responder) {
    if (!responder)
        return;
    // Touch is switched off and the dispatcher forgotten even when the responder is not found in
    // this list.
    responder->isTouchEnabled = false;
    responder->touchDispatcher_.reset();
    const auto at = std::find_if(
        touchResponders_.begin(), touchResponders_.end(),
        [responder](const std::weak_ptr<Layer>& w) { return w.lock().get() == responder; });
    if (at != touchResponders_.end())
        touchResponders_.erase(at);
}

void Layer::removeAllTouchResponders() {
    // Only the list is emptied; the responders keep their touch flag and their dispatcher.
    touchResponders_.clear();
}

void Layer::reorderTouchResponders() {
    forgetDestroyedResponders();
    // Among equal priorities the one drawn on top comes first, so a touch goes to what the
    // child sees under the finger, however recently the others were used.
    struct Entry {
        std::weak_ptr<Layer> responder;
        int priority;
        std::vector<size_t> drawPath;
    };
    std::vector<Entry> entries;
    entries.reserve(touchResponders_.size());
    for (const auto& w : touchResponders_) {
        const LayerPtr r = w.lock();
        entries.push_back({w, r->getTouchPriority(), drawOrderPath(*r)});
    }
    // Both orders are descending. At equal priority {2} comes before {1, 3}, as it is drawn later.
    // Entries equal in both, such as two layers without a parent, keep their order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.priority != b.priority)
            return a.priority > b.priority;
        return a.drawPath > b.drawPath;
    });
    for (size_t i = 0; i < entries.size(); ++i)
        touchResponders_[i] = entries[i].responder;
}

std::vector<LayerPtr> Layer::getTouchResponders() const {
    std::vector<LayerPtr> living;
    // Being const, this skips destroyed responders without removing them. The strong pointers
    // returned keep the rest alive while the caller uses them.
    for (const auto& w : touchResponders_)
        if (auto r = w.lock())
            living.push_back(std::move(r));
    return living;
}

void Layer::forgetDestroyedResponders() {
    std::erase_if(touchResponders_, [](const std::weak_ptr<Layer>& w) { return w.expired(); });
}

std::vector<LayerPtr> Layer::lockedResponders() {
    forgetDestroyedResponders();
    return getTouchResponders();
}

Layer* Layer::getTouchDispatcher() const {
    // The lock is released on return, so the raw pointer is valid only while something else owns
    // the dispatcher.
    return touchDispatcher_.lock().get();
}

// --- descriptor rows ------------------------------------------------------------------------

void Layer::layout(const std::vector<LayoutRow>& rows) {
    for (const LayoutRow& row : rows)
        layoutRow(row);
}

void Layer::layoutRow(const LayoutRow& row) {
    const LayerPtr child = createLayoutClass(row.cls);
    // An unknown class drops this row together with its nested rows; the rows after it are still
    // laid out.
    if (!child) {
        gameWarn("layout: the row with tag %d names the unknown class \"%s\"; skipped",
                 row.tag.value, row.cls.value.c_str());
        return;
    }
    // The image takes precedence over the frame name. With neither, the child gets no sprite.
    eng::SpritePtr sprite;
    if (!row.image.empty())
        sprite = eng::Sprite::create(row.image);
    else if (!row.spriteFrameName.empty())
        sprite = eng::Sprite::createWithSpriteFrameName(row.spriteFrameName);
    if (sprite)
        child->setLayoutSprite(sprite);
    // Comes after the sprite so that an explicit size has the last word, and applies only when
    // both sides are given.
    if (row.width && row.height)
        child->setContentSize({*row.width, *row.height});
    // The kit's layers are placed by their centre; the row names the box's lower-left corner.
    const eng::Size size = child->getContentSize();
    child->setPosition(row.x + size.width / 2, row.y + size.height / 2);
    if (row.color)
        child->setColor(*row.color);
    if (row.visible)
        child->setVisible(*row.visible);
    if (row.scale)
        child->setScale(*row.scale);
    addChild(child, row.z, row.tag);
    // A negative value means the child takes no touches from this layer. The priority is set first
    // because it decides the place in the list.
    if (row.touch >= 0) {
        child->setTouchPriority(row.touch);
        addToTouchResponders(child);
    }
    // Runs once the child is placed and registered, so the attributes can override what the row
    // has set so far.
    if (row.attributes)
        row.attributes(*child);
    // Nested rows become children and touch responders of the child, not of this layer.
    if (!row.layout.empty())
        child->layout(row.layout);
}

void Layer::setLayoutSprite(const eng::SpritePtr&) {}

void logAttributesMismatch(const Layer& child) {
    gameWarn("layout: the attributes of the row with tag %d are for another class; skipped",
             child.getTag());
}

// --- node events ----------------------------------------------------------------------------

void Layer::onEnter() {
    // The base call comes first because attachToScene() does nothing unless the node is running.
    eng::Node::onEnter();
    attachToScene();
    if (enterHandler)
        enterHandler(*this);
}

void Layer::onExit() {
    eng::Node::onExit();
    detachFromScene();
    if (exitHandler)
        exitHandler(*this);
}

void Layer::onEnterTransitionDidFinish() {
    eng::Node::onEnterTransitionDidFinish();
    onEnterTransitionFinish();
    if (enterTransitionFinishHandler)
        enterTransitionFinishHandler(*this);
}

void Layer::onExitTransitionDidStart() {
    eng::Node::onExitTransitionDidStart();
    onExitTransitionStart();
    if (exitTransitionStartHandler)
        exitTransitionStartHandler(*this);
}

void Layer::cleanup() {
    eng::Node::cleanup();
    // A layer that is cleaned up leaves its dispatcher's list, so nothing keeps offering
    // touches to a node that is gone from the screen.
    if (Layer* dispatcher = getTouchDispatcher())
        dispatcher->removeFromTouchResponders(this);
    onCleanup();
    if (cleanupHandler)
        cleanupHandler(*this);
}

void Layer::attachToScene() {
    eng::Scene* scene = isRunning() ? sceneOf(this) : nullptr;
    if (!scene)
        return;
    attachedScene_ = scene->weak();
    if (touchDispatching_) {
        if (!rootDelegate_)
            rootDelegate_ = std::make_unique<RootTouchDelegate>(*this);
        scene->setTouchDelegate(rootDelegate_.get());
    } else if (rootDelegate_ && scene->getScreenTouchDelegate() == rootDelegate_.get()) {
        scene->setTouchDelegate(nullptr);
    }
    if (keypadHandling_)
        scene->keyHandler = askBeforeQuitting;
}

void Layer::detachFromScene() {
    auto scene = std::dynamic_pointer_cast<eng::Scene>(attachedScene_.lock());
    attachedScene_.reset();
    if (!scene)
        return;
    if (rootDelegate_ && scene->getScreenTouchDelegate() == rootDelegate_.get())
        scene->setTouchDelegate(nullptr);
    if (keypadHandling_)
        scene->keyHandler = nullptr;
}

// --- actions and keys -----------------------------------------------------------------------

eng::ActionPtr Layer::runActionSafe(const eng::FinitePtr& action) {
    // A stopped sequence does not reach its closing step, so its saved touch flag is given back
    // here. Otherwise the new sequence would save the switched-off state as the one to restore.
    // After a sequence that has finished, there is nothing saved to return.
    if (_actionRunningSafe) {
        stopAction(_actionRunningSafe.get());
        _actionRunningSafe.reset();
        if (_origIsTouchEnabled)
            isTouchEnabled = *_origIsTouchEnabled;
        _origIsTouchEnabled.reset();
    }
    // The action belongs to this layer and dies with it, so the steps may use `this`.
    auto sequence = eng::Sequence({eng::CallFunc([this] {
                                       // Saved when the sequence starts, not when it is created,
                                       // so a change made in between is respected.
                                       _origIsTouchEnabled = isTouchEnabled;
                                       isTouchEnabled = false;
                                   }),
                                   action, eng::CallFunc([this] {
                                       if (_origIsTouchEnabled)
                                           isTouchEnabled = *_origIsTouchEnabled;
                                       // Over: a later call has nothing to give back.
                                       _origIsTouchEnabled.reset();
                                   })});
    _actionRunningSafe = sequence;
    runAction(sequence);
    return sequence;
}

void Layer::setTouchEnabledAfterSafeAction(bool on) {
    // Tests whether a value is saved, not whether it is true. During a safe action the wish
    // replaces the value to be restored; at other times it applies at once.
    if (_origIsTouchEnabled)
        _origIsTouchEnabled = on;
    else
        isTouchEnabled = on;
}

void Layer::enableKeypadHandling(bool on) {
    if (!G::isAndroid)
        return;
    // attachToScene() only installs the key handler, so switching off has to remove it here. When
    // switching on before the layer is running, the flag is kept and onEnter() installs the
    // handler.
    if (keypadHandling_ && !on)
        if (auto scene = std::dynamic_pointer_cast<eng::Scene>(attachedScene_.lock()))
            scene->keyHandler = nullptr;
    keypadHandling_ = on;
    attachToScene();
}
