#include "action.h"

#include "node.h"

#include <algorithm>

namespace eng {

namespace {
// Fixed steps such as 1/60 do not add up exactly to a duration; this much short counts as done.
constexpr float kEpsilon = 1e-5f;
} // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

bool Action::targetRunning() const {
    return target_ && target_->isRunning();
}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void FiniteTimeAction::step(float dt) {
    if (!target_)
        return;
    elapsed_ += std::max(0.0f, dt);
    firstTick_ = false;
    const bool finished = elapsed_ + kEpsilon >= duration_;
    update(finished ? 1.0f : elapsed_ / duration_);
}

bool FiniteTimeAction::isDone() const {
    return !firstTick_ && elapsed_ + kEpsilon >= duration_;
}

std::shared_ptr<FiniteTimeAction> FiniteTimeAction::cloneFinite() const {
    return std::static_pointer_cast<FiniteTimeAction>(clone());
}

} // namespace eng
