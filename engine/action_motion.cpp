// Actions that move, scale, rotate or jump their target, and the plain delay.
#include "action.h"
#include "node.h"

#include <cmath>

namespace eng {

namespace {

// Writes a position computed from the start of the run, so whatever else moves the node meanwhile
// is overwritten at the next update.
class MoveToAction : public FiniteTimeAction {
public:
    MoveToAction(float d, Vec2 to) : FiniteTimeAction(d), to_(to) {}
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        from_ = t->getPosition();
    }
    void update(float t) override {
        if (target_)
            target_->setPosition(from_ + (to_ - from_) * t);
    }
    ActionPtr clone() const override { return std::make_shared<MoveToAction>(duration_, to_); }

private:
    Vec2 to_, from_;
};

// Relative moves add up: a move by and a jump by running together on one node both apply, as
// each one carries over what others changed since its last step.
class MoveByAction : public FiniteTimeAction {
public:
    MoveByAction(float d, Vec2 by) : FiniteTimeAction(d), by_(by) {}
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        start_ = previous_ = t->getPosition();
    }
    void update(float t) override {
        if (!target_)
            return;
        // Shifts the start by what others did since the last update. With by_.x = 100 from 0, t =
        // 0.5 sets 50; if another action then moves the node to 60, start_ becomes 10 and t = 0.6
        // sets 70.
        start_ += target_->getPosition() - previous_;
        previous_ = start_ + by_ * t;
        target_->setPosition(previous_);
    }
    ActionPtr clone() const override { return std::make_shared<MoveByAction>(duration_, by_); }
    FinitePtr reverse() const override { return std::make_shared<MoveByAction>(duration_, -by_); }

private:
    Vec2 by_, start_, previous_;
};

// Adds a row of equal arcs to a straight move, with the same carry-over of foreign movement as a
// move by.
class JumpByAction : public FiniteTimeAction {
public:
    // At least one jump, because a count of 0 would hold frac at 0 and so lose the lift.
    JumpByAction(float d, Vec2 by, float height, int jumps)
        : FiniteTimeAction(d), by_(by), height_(height), jumps_(std::max(1, jumps)) {}
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        start_ = previous_ = t->getPosition();
    }
    void update(float t) override {
        if (!target_)
            return;
        // frac is the progress within the current jump. The lift is a parabola, 0 at both ends and
        // height_ in the middle: with 2 jumps t = 0.25 gives frac 0.5 and full height, and t = 1
        // gives frac 0, back on the line.
        const float frac = std::fmod(t * float(jumps_), 1.0f);
        const float lift = height_ * 4 * frac * (1 - frac);
        start_ += target_->getPosition() - previous_;
        previous_ = start_ + Vec2{by_.x * t, by_.y * t + lift};
        target_->setPosition(previous_);
    }
    ActionPtr clone() const override {
        return std::make_shared<JumpByAction>(duration_, by_, height_, jumps_);
    }
    // Only the offset changes sign; the arcs still rise by height_ on the way back.
    FinitePtr reverse() const override {
        return std::make_shared<JumpByAction>(duration_, -by_, height_, jumps_);
    }

private:
    Vec2 by_;
    float height_;
    int jumps_;
    Vec2 start_, previous_;
};

// Both axes run from the scale found at the start, each to its own end.
class ScaleToAction : public FiniteTimeAction {
public:
    ScaleToAction(float d, float sx, float sy) : FiniteTimeAction(d), endX_(sx), endY_(sy) {}
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        startX_ = t->getScaleX();
        startY_ = t->getScaleY();
    }
    void update(float t) override {
        if (target_)
            target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
    }
    ActionPtr clone() const override {
        return std::make_shared<ScaleToAction>(duration_, endX_, endY_);
    }

private:
    float endX_, endY_, startX_ = 1, startY_ = 1;
};

// Multiplies the scale found at the start: from 2 with a factor of 3, t = 0.5 gives 4 and t = 1
// gives 6. Two of these running together on one node do not combine; the later write wins.
class ScaleByAction : public FiniteTimeAction {
public:
    ScaleByAction(float d, float sx, float sy) : FiniteTimeAction(d), byX_(sx), byY_(sy) {}
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        startX_ = t->getScaleX();
        startY_ = t->getScaleY();
    }
    void update(float t) override {
        if (target_)
            target_->setScale(startX_ * (1 + (byX_ - 1) * t), startY_ * (1 + (byY_ - 1) * t));
    }
    ActionPtr clone() const override {
        return std::make_shared<ScaleByAction>(duration_, byX_, byY_);
    }
    FinitePtr reverse() const override {
        // A factor of 0 loses the original scale, so there is no inverse to build.
        if (byX_ == 0 || byY_ == 0)
            return nullptr;
        return std::make_shared<ScaleByAction>(duration_, 1 / byX_, 1 / byY_);
    }

private:
    float byX_, byY_, startX_ = 1, startY_ = 1;
};

class RotateToAction : public FiniteTimeAction {
public:
    RotateToAction(float d, float to) : FiniteTimeAction(d), to_(to) {}
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        start_ = t->getRotation();
        // The short way round.
        delta_ = std::fmod(to_ - start_, 360.0f);
        // fmod leaves a turn between -360 and 360. From 350 to 10 it is -340, corrected to 20, so
        // the node ends at 370 rather than 10; a turn of exactly 180 keeps its sign.
        if (delta_ > 180)
            delta_ -= 360;
        if (delta_ < -180)
            delta_ += 360;
    }
    void update(float t) override {
        if (target_)
            target_->setRotation(start_ + delta_ * t);
    }
    ActionPtr clone() const override { return std::make_shared<RotateToAction>(duration_, to_); }

private:
    float to_, start_ = 0, delta_ = 0;
};

// Turns by the full amount with no shortening, so 720 makes two rounds.
class RotateByAction : public FiniteTimeAction {
public:
    RotateByAction(float d, float by) : FiniteTimeAction(d), by_(by) {}
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        start_ = t->getRotation();
    }
    void update(float t) override {
        if (target_)
            target_->setRotation(start_ + by_ * t);
    }
    ActionPtr clone() const override { return std::make_shared<RotateByAction>(duration_, by_); }
    FinitePtr reverse() const override { return std::make_shared<RotateByAction>(duration_, -by_); }

private:
    float by_, start_ = 0;
};

// Only its duration matters, as the time a composite waits. With a duration of 0 it is what Repeat
// and the easings give back for a null action.
class DelayAction : public FiniteTimeAction {
public:
    explicit DelayAction(float d) : FiniteTimeAction(d) {}
    void update(float) override {}
    ActionPtr clone() const override { return std::make_shared<DelayAction>(duration_); }
    FinitePtr reverse() const override { return std::make_shared<DelayAction>(duration_); }
};

// A duration of 0 makes the composites go straight to update(1), the end state.
float nonNegative(float d) {
    return d > 0 ? d : 0;
}

} // namespace

FinitePtr MoveTo(float d, Vec2 to) {
    return std::make_shared<MoveToAction>(nonNegative(d), to);
}
FinitePtr MoveBy(float d, Vec2 by) {
    return std::make_shared<MoveByAction>(nonNegative(d), by);
}
FinitePtr ScaleTo(float d, float s) {
    return ScaleTo(d, s, s);
}
FinitePtr ScaleTo(float d, float sx, float sy) {
    return std::make_shared<ScaleToAction>(nonNegative(d), sx, sy);
}
FinitePtr ScaleBy(float d, float s) {
    return ScaleBy(d, s, s);
}
FinitePtr ScaleBy(float d, float sx, float sy) {
    return std::make_shared<ScaleByAction>(nonNegative(d), sx, sy);
}
FinitePtr RotateTo(float d, float degrees) {
    return std::make_shared<RotateToAction>(nonNegative(d), degrees);
}
FinitePtr RotateBy(float d, float degrees) {
    return std::make_shared<RotateByAction>(nonNegative(d), degrees);
}
FinitePtr JumpBy(float d, Vec2 by, float height, int jumps) {
    return std::make_shared<JumpByAction>(nonNegative(d), by, height, jumps);
}
FinitePtr DelayTime(float d) {
    return std::make_shared<DelayAction>(nonNegative(d));
}

} // namespace eng
