// Actions made of other actions: sequence, spawn, repeat and repeat forever. Each part is
// started when its time comes; after every part the target is checked again, so a part that
// removes the target ends the whole action there.
#include "action.h"
#include "log.h"
#include "node.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Slack in seconds when times are compared, since a float t multiplied back by the duration can
// land a hair before the end of a part.
constexpr double kEpsilon = 1e-5;

// The composites call through their parts without a null check, so nulls have to be dropped before
// construction.
std::vector<FinitePtr> withoutNulls(std::vector<FinitePtr> parts) {
    std::erase(parts, nullptr);
    return parts;
}

// Parts carry the state of a run, so a cloned composite needs parts of its own.
std::vector<FinitePtr> cloneAll(const std::vector<FinitePtr>& parts) {
    std::vector<FinitePtr> out;
    out.reserve(parts.size());
    for (auto& p : parts)
        out.push_back(p->cloneFinite());
    return out;
}

// Keeps one part running at a time and works out its local time from the start offsets. During a
// run current_ moves forward only, so eased time that runs back does not replay finished parts.
class SequenceAction : public FiniteTimeAction {
public:
    explicit SequenceAction(std::vector<FinitePtr> parts)
        : FiniteTimeAction(0), parts_(std::move(parts)) {
        // Each offset is the sum of the durations before it: parts of 1, 0 and 2 s get 0, 1 and 1,
        // with 3 s in all.
        for (auto& p : parts_) {
            starts_.push_back(duration_);
            duration_ += p->getDuration();
        }
    }
    // No part starts here. The first update starts one, and later parts start in their turn, so a
    // relative move reads the position its predecessors left.
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        current_ = 0;
        currentStarted_ = false;
    }
    void stop() override {
        if (currentStarted_ && current_ < parts_.size())
            parts_[current_]->stop();
        currentStarted_ = false;
        FiniteTimeAction::stop();
    }
    void update(float t) override {
        const double now = double(t) * duration_;
        // One large step can finish several parts. With 1, 0 and 2 s and t = 0.5, now is 1.5: the
        // first two get update(1) and stop, the third starts and gets (1.5 - 1) / 2 = 0.25.
        while (current_ < parts_.size() && targetRunning()) {
            auto part = parts_[current_];
            if (!currentStarted_) {
                // Set before the call, so a stop arriving while the part starts still reaches the
                // part.
                currentStarted_ = true;
                part->startWithTarget(target_);
            }
            const double start = starts_[current_];
            const double d = part->getDuration();
            // The last part also takes eased time beyond the end (an overshoot), so it is not
            // finished before the curve comes back.
            const bool last = current_ + 1 == parts_.size();
            if (d > 0 && (now + kEpsilon < start + d || (last && std::fabs(t - 1) > 1e-6f))) {
                part->update(float((now - start) / d));
                return;
            }
            part->update(1);
            if (!target_) // the part ended this whole action (and stopped itself with it)
                return;
            part->stop();
            currentStarted_ = false;
            ++current_;
        }
    }
    ActionPtr clone() const override { return std::make_shared<SequenceAction>(cloneAll(parts_)); }
    FinitePtr reverse() const override {
        std::vector<FinitePtr> reversed;
        for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
            auto r = (*it)->reverse();
            // One part without a reverse, such as a ScaleBy with a factor of 0, leaves the whole
            // sequence without one.
            if (!r)
                return nullptr;
            reversed.push_back(std::move(r));
        }
        return std::make_shared<SequenceAction>(std::move(reversed));
    }

private:
    std::vector<FinitePtr> parts_;
    std::vector<double> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Starts its parts together on one target and lasts as long as the longest; shorter ones are
// finished and stopped on the way.
class SpawnAction : public FiniteTimeAction {
public:
    explicit SpawnAction(std::vector<FinitePtr> parts)
        : FiniteTimeAction(0), parts_(std::move(parts)) {
        for (auto& p : parts_)
            duration_ = std::max(duration_, p->getDuration());
    }
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        finished_.assign(parts_.size(), false);
        for (auto& p : parts_)
            p->startWithTarget(t);
    }
    void stop() override {
        for (size_t i = 0; i < parts_.size(); ++i)
            if (i < finished_.size() && !finished_[i])
                parts_[i]->stop();
        finished_.clear();
        FiniteTimeAction::stop();
    }
    void update(float t) override {
        const double now = double(t) * duration_;
        for (size_t i = 0; i < parts_.size() && targetRunning(); ++i) {
            if (finished_[i])
                continue;
            auto part = parts_[i];
            const double d = part->getDuration();
            // Parts as long as the whole take eased time past the end; shorter ones stop at 1.
            // With 1 and 2 s at t = 0.75, now is 1.5: the first finishes, the second gets 0.75.
            const bool longest = d + kEpsilon >= duration_;
            if (d > 0 && (now + kEpsilon < d || (longest && std::fabs(t - 1) > 1e-6f))) {
                part->update(float(now / d));
                continue;
            }
            part->update(1);
            if (!target_)
                return;
            finished_[i] = true;
            part->stop();
        }
    }
    ActionPtr clone() const override { return std::make_shared<SpawnAction>(cloneAll(parts_)); }

private:
    std::vector<FinitePtr> parts_;
    std::vector<bool> finished_;
};

class RepeatAction : public FiniteTimeAction {
public:
    // The base is initialised before inner_, so the duration is read while the pointer is still
    // held. A count of 0 gives no length and no rounds.
    RepeatAction(FinitePtr inner, unsigned times)
        : FiniteTimeAction(inner->getDuration() * float(times)), inner_(std::move(inner)),
          times_(times) {}
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        done_ = 0;
        innerStarted_ = false;
    }
    void stop() override {
        if (innerStarted_)
            inner_->stop();
        innerStarted_ = false;
        FiniteTimeAction::stop();
    }
    void update(float t) override {
        const double d = inner_->getDuration();
        const double now = double(t) * duration_;
        // The same inner action is restarted for each round, so a MoveBy of 10 done three times
        // moves 30. For 0.5 s four times at t = 0.6, now is 1.2: two rounds finish and the third
        // gets 0.4.
        while (done_ < times_ && targetRunning()) {
            if (!innerStarted_) {
                innerStarted_ = true;
                inner_->startWithTarget(target_);
            }
            const double start = double(done_) * d;
            const bool last = done_ + 1 == times_;
            if (d > 0 && (now + kEpsilon < start + d || (last && std::fabs(t - 1) > 1e-6f))) {
                inner_->update(float((now - start) / d));
                return;
            }
            inner_->update(1);
            if (!target_)
                return;
            inner_->stop();
            innerStarted_ = false;
            ++done_;
        }
    }
    ActionPtr clone() const override {
        return std::make_shared<RepeatAction>(inner_->cloneFinite(), times_);
    }

private:
    FinitePtr inner_;
    unsigned times_;
    unsigned done_ = 0;
    bool innerStarted_ = false;
};

// Not a FiniteTimeAction, as it has no duration: it cannot be a part of the composites above.
class RepeatForeverAction : public Action {
public:
    explicit RepeatForeverAction(FinitePtr inner) : inner_(std::move(inner)) {}
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        inner_->startWithTarget(t);
    }
    void stop() override {
        inner_->stop();
        Action::stop();
    }
    void step(float dt) override {
        if (!targetRunning())
            return;
        inner_->step(dt);
        // Carry the time past the end of one round into the next; an instant round runs once
        // per step.
        for (int rounds = 0; rounds < 64 && targetRunning() && inner_->isDone(); ++rounds) {
            // Read before the restart: a 0.5 s round with 0.6 s elapsed passes 0.1 s on to the
            // next.
            const float overflow = inner_->getElapsed() - inner_->getDuration();
            inner_->stop();
            if (!target_)
                return;
            inner_->startWithTarget(target_);
            if (inner_->getDuration() <= 0 || overflow <= 0)
                break;
            inner_->step(overflow);
        }
    }
    bool isDone() const override { return false; }
    ActionPtr clone() const override {
        return std::make_shared<RepeatForeverAction>(inner_->cloneFinite());
    }

private:
    FinitePtr inner_;
};

} // namespace

FinitePtr Sequence(std::vector<FinitePtr> actions) {
    return std::make_shared<SequenceAction>(withoutNulls(std::move(actions)));
}

FinitePtr Spawn(std::vector<FinitePtr> actions) {
    return std::make_shared<SpawnAction>(withoutNulls(std::move(actions)));
}

// Answers null with an empty delay, so callers can go on to nest the result.
FinitePtr Repeat(FinitePtr action, unsigned times) {
    if (!action) {
        logLine("Repeat: no action to repeat");
        return DelayTime(0);
    }
    return std::make_shared<RepeatAction>(std::move(action), times);
}

ActionPtr RepeatForever(FinitePtr action) {
    if (!action) {
        logLine("RepeatForever: no action to repeat");
        action = DelayTime(0);
    }
    return std::make_shared<RepeatForeverAction>(std::move(action));
}

} // namespace eng
