/*
 * Runs a tool's pick-up, use and release. A press changes its look, raises it above its siblings
 * and toggles its shadow on the shelf, and the release undoes this. In each touch phase
 * updateToolPoint runs just before the registered actions, so they can read toolPoint in world
 * space. Following the finger and gliding back are left to the inherited movement, which create
 * switches on for tools that can be picked up.
 */
#include "game/ui/tool_layer.h"

#include "engine/action.h"

#include <cmath>
#include <numbers>

std::shared_ptr<ToolLayer> ToolLayer::create(const SpriteSource& image,
                                             const ToolOptions& options) {
    auto tool = std::make_shared<ToolLayer>();
    tool->setStateSprite(image, "normal");
    // The picture is set first because the default tool point is the centre of the resulting size.
    // Options that are given then override the defaults.
    const eng::Size size = tool->getContentSize();
    tool->toolPointLocal = {size.width / 2, size.height / 2};
    if (options.canPickUp)
        tool->canPickUp = *options.canPickUp;
    if (options.toolPointLocal)
        tool->toolPointLocal = *options.toolPointLocal;
    if (options.moveOnTouchAutoCenter)
        tool->moveOnTouchAutoCenter = *options.moveOnTouchAutoCenter;
    if (options.touchHitScaleX)
        tool->touchHitScaleX = *options.touchHitScaleX;
    if (options.touchHitScaleY)
        tool->touchHitScaleY = *options.touchHitScaleY;
    if (tool->canPickUp) {
        tool->moveOnTouch = true;
        tool->restoreOnTouchEnded = true;
    }
    return tool;
}

ToolLayer::ToolLayer() {
    // A tool does not bounce when pressed; its normal picture comes back on release.
    enableOnTouchAnimation = false;
    enableAutoState = true;
    dimOnPress = false;
}

void ToolLayer::addTouchBeganAction(ToolAction action) {
    _touchBeganActions.push_back(std::move(action));
}

void ToolLayer::addTouchMovedAction(ToolAction action) {
    _touchMovedActions.push_back(std::move(action));
}

void ToolLayer::addTouchEndedAction(ToolAction action) {
    _touchEndedActions.push_back(std::move(action));
}

// Scales the point about (cx, cy), then turns it counter-clockwise by angle degrees: at scale 1
// and 90 degrees about (50, 50), the point (70, 50) goes to (50, 70).
eng::Vec2 ToolLayer::transformWithScaleAndRoation(float x, float y, float scaleX, float scaleY,
                                                  float angle, float cx, float cy) {
    const float radians = angle * std::numbers::pi_v<float> / 180;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * scaleX * (x - cx) - s * scaleY * (y - cy) + cx,
            s * scaleX * (x - cx) + c * scaleY * (y - cy) + cy};
}

void ToolLayer::updateToolPoint(float, float) {
    const eng::Size size = getContentSize();
    const float halfW = size.width / 2;
    const float halfH = size.height / 2;
    // The pick-up angle, not the rotation of the moment; the formula turns counter-clockwise.
    const eng::Vec2 d =
        transformWithScaleAndRoation(toolPointLocal.x, toolPointLocal.y, getScaleX(), getScaleY(),
                                     -rotateOnPickUp, halfW, halfH);
    const eng::Vec2 p = getPosition();
    // Subtracting half the size turns the point into an offset from the centre, where the position
    // lies. A 100 by 100 tool at (300, 200) with its point at (50, 90), unscaled and unturned,
    // gives (300, 240).
    const eng::Vec2 inParent{p.x + d.x - halfW, p.y + d.y - halfH};
    const eng::Node* parent = getParent();
    toolPoint = parent ? parent->convertToWorldSpace(inParent) : inParent;
}

void ToolLayer::runActions(const std::vector<ToolAction>& actions, float x, float y) {
    // An action may add actions (those run from the next event on), so each one is copied
    // out of the list before it runs.
    const size_t count = actions.size();
    for (size_t i = 0; i < count; ++i) {
        const ToolAction action = actions[i];
        action(*this, x, y);
    }
}

bool ToolLayer::onTouchBegan(float x, float y) {
    if (auto shelf = benchParent.lock())
        shelf->toggleToolShadow(getTag(), false);
    if (!spriteStateOnPickUp.empty())
        setState(spriteStateOnPickUp);
    // Set at once rather than animated, and before the base handler, because centring under the
    // finger and updateToolPoint both use the current scale.
    if (scaleOnPickUp != 1)
        setScale(scaleOnPickUp);
    _toolOrigZOrder = getLocalZOrder();
    setLocalZOrder(TOOL_MAX_ZORDER);
    // Comes before updateToolPoint, since it may move the tool under the finger and the began
    // actions need the point at the new place.
    const bool taken = ButtonLayer::onTouchBegan(x, y);
    updateToolPoint(x, y);
    runActions(_touchBeganActions, x, y);
    if (rotateOnPickUp != 0)
        runAction(eng::RotateTo(pickUpAnimationDuraton, rotateOnPickUp));
    return taken;
}

void ToolLayer::onTouchMoved(float x, float y) {
    // The moved actions see the tool point of the position before this move.
    updateToolPoint(x, y);
    runActions(_touchMovedActions, x, y);
    ButtonLayer::onTouchMoved(x, y);
}

void ToolLayer::onTouchEnded(float x, float y) {
    if (!spriteStateOnPickUp.empty() && enableAutoState)
        setState("normal");
    // The tool goes back to scale 1 and rotation 0, whatever it had before the pick-up.
    if (scaleOnPickUp != 1 || rotateOnPickUp != 0)
        runAction(eng::Spawn(
            {eng::ScaleTo(pickUpAnimationDuraton, 1), eng::RotateTo(pickUpAnimationDuraton, 0)}));
    if (auto shelf = benchParent.lock())
        shelf->toggleToolShadow(getTag(), true);
    if (_toolOrigZOrder)
        setLocalZOrder(*_toolOrigZOrder);
    // The ended actions run before the base handler starts the way back, so they see the tool
    // point where the tool was let go.
    updateToolPoint(x, y);
    runActions(_touchEndedActions, x, y);
    ButtonLayer::onTouchEnded(x, y);
}
