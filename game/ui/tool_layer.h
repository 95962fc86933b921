#pragma once
// The drag-and-drop tool of the spa: a button the child picks up, drags over the car and lets
// go, whereupon it slides back home. Effects plug into its three ordered action lists; on every
// touch event the tool recomputes its tool point, the screen position of its working tip.
#include "game/ui/button_layer.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The z-order a tool takes among its siblings while it is held.
inline constexpr int TOOL_MAX_ZORDER = 100860;

// The shelf that placed a tool: it hides the tool's shadow while the tool is held.
class ToolShelf {
public:
    virtual ~ToolShelf() = default;
    virtual void toggleToolShadow(int tag, bool visible) = 0;
};

// Options copied onto a tool when it is made; an absent one keeps the default.
struct ToolOptions {
    std::optional<bool> canPickUp = {};
    std::optional<eng::Vec2> toolPointLocal = {};
    std::optional<bool> moveOnTouchAutoCenter = {};
    std::optional<float> touchHitScaleX = {};
    std::optional<float> touchHitScaleY = {};
};

class ToolLayer : public ButtonLayer {
public:
    // x, y: the touch position in screen coordinates.
    using ToolAction = std::function<void(ToolLayer&, float x, float y)>;

    // The "normal" sprite from the image (which sizes the tool), the tool point at its centre,
    // then the options; a tool that can be picked up follows the finger and goes back home.
    static std::shared_ptr<ToolLayer> create(const SpriteSource& image = {},
                                             const ToolOptions& options = {});
    ToolLayer();

    bool canPickUp = true;
    // Duration of the pick-up rotation and of the scale and rotation reset on release.
    float pickUpAnimationDuraton = 0.2f;
    // Angle the tool turns to when picked up, degrees clockwise as drawn.
    float rotateOnPickUp = 0;
    // Scale the tool takes at once when picked up.
    float scaleOnPickUp = 1;
    // The working tip in the tool's own unscaled, unrotated space (lower-left origin).
    eng::Vec2 toolPointLocal;
    // The working tip in screen coordinates, recomputed on every touch event.
    std::optional<eng::Vec2> toolPoint;
    // Sprite state shown while held ("" for none).
    std::string spriteStateOnPickUp;
    // The shelf that placed the tool, if one did.
    std::weak_ptr<ToolShelf> benchParent;
    std::vector<ToolAction> _touchBeganActions;
    std::vector<ToolAction> _touchMovedActions;
    std::vector<ToolAction> _touchEndedActions;
    // The z-order remembered at pick-up.
    std::optional<int> _toolOrigZOrder;

    void addTouchBeganAction(ToolAction action);
    void addTouchMovedAction(ToolAction action);
    void addTouchEndedAction(ToolAction action);
    // Recomputes toolPoint from the tool's position, size and scale and the pick-up angle; the
    // touch position is not used.
    void updateToolPoint(float x, float y);
    // (x, y) scaled by (scaleX, scaleY) and turned by angle degrees counter-clockwise about the
    // pivot (cx, cy).
    static eng::Vec2 transformWithScaleAndRoation(float x, float y, float scaleX, float scaleY,
                                                  float angle, float cx, float cy);

    bool onTouchBegan(float x, float y) override;
    void onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

private:
    void runActions(const std::vector<ToolAction>& actions, float x, float y);
};
