#pragma once
// Timed actions run by a node on the virtual clock. An action holds its target weakly; a
// target removed (cleaned up) mid-action stops the action and nothing more of it fires.
#include "math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Node;
class Animation;

class Action : public std::enable_shared_from_this<Action> {
public:
    virtual ~Action() = default;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds of the virtual clock.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // A fresh, unstarted copy (actions are reusable templates, as sequences need).
    virtual std::shared_ptr<Action> clone() const = 0;
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    // False once the target was stopped, cleaned up or left the running tree: composite actions
    // check it after every part so nothing more fires on a removed node.
    bool targetRunning() const;
    Node* target_ = nullptr; // valid while the action runs; the manager stops it on cleanup
    int tag_ = -1;
};

using ActionPtr = std::shared_ptr<Action>;

// An action with a duration; update(t) receives the eased progress 0..1.
class FiniteTimeAction : public Action {
public:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    virtual void update(float t) = 0;
    std::shared_ptr<FiniteTimeAction> cloneFinite() const;
    // A reversed copy where the action has one (move by, scale by, rotate by, jump by,
    // sequence, delay); nullptr otherwise.
    virtual std::shared_ptr<FiniteTimeAction> reverse() const { return nullptr; }

protected:
    float duration_;
    float elapsed_ = 0;
    bool firstTick_ = true;
};

using FinitePtr = std::shared_ptr<FiniteTimeAction>;

// --- factories: each returns a new action ---------------------------------------------------
FinitePtr MoveTo(float d, Vec2 to);
FinitePtr MoveBy(float d, Vec2 by);
FinitePtr ScaleTo(float d, float s);
FinitePtr ScaleTo(float d, float sx, float sy);
FinitePtr ScaleBy(float d, float s);
FinitePtr ScaleBy(float d, float sx, float sy);
FinitePtr RotateTo(float d, float degrees);
FinitePtr RotateBy(float d, float degrees);
FinitePtr JumpBy(float d, Vec2 by, float height, int jumps);
FinitePtr FadeIn(float d);
FinitePtr FadeOut(float d);
FinitePtr FadeTo(float d, uint8_t opacity);
FinitePtr TintTo(float d, Color3B to);
// Shows the animation's frames on a Sprite target; restores the original frame at the end when
// the animation asks for it.
FinitePtr Animate(std::shared_ptr<Animation> animation);
// Drives a ProgressTimer target's percentage from `from` to `to`.
FinitePtr ProgressFromTo(float d, float from, float to);
FinitePtr DelayTime(float d);
FinitePtr Sequence(std::vector<FinitePtr> actions);
FinitePtr Spawn(std::vector<FinitePtr> actions);
FinitePtr Repeat(FinitePtr action, unsigned times);
ActionPtr RepeatForever(FinitePtr action);
FinitePtr CallFunc(std::function<void()> fn);
FinitePtr Show();
FinitePtr Hide();
FinitePtr RemoveSelf();

// Easing wrappers.
FinitePtr EaseElasticInOut(FinitePtr inner, float period = 0.3f);
FinitePtr EaseElasticOut(FinitePtr inner, float period = 0.3f);
FinitePtr EaseBackIn(FinitePtr inner);
FinitePtr EaseBackOut(FinitePtr inner);
FinitePtr EaseBackInOut(FinitePtr inner);
FinitePtr EaseSineInOut(FinitePtr inner);
FinitePtr EaseIn(FinitePtr inner, float rate);
FinitePtr EaseOut(FinitePtr inner, float rate);

// The easing curves themselves (t in 0..1), exposed for tests and for code that eases by hand.
namespace easing {
float elasticInOut(float t, float period);
float elasticOut(float t, float period);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float sineInOut(float t);
} // namespace easing

} // namespace eng
