// One-off actions: a call-back and removing the target from its parent.
#include "action.h"
#include "node.h"

namespace eng {

namespace {

// Fires once per run, however many times a composite hands it the end of its time.
class CallFuncAction : public FiniteTimeAction {
public:
    explicit CallFuncAction(std::function<void()> fn) : FiniteTimeAction(0), fn_(std::move(fn)) {}
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        fired_ = false;
    }
    void update(float) override {
        if (fired_ || !target_)
            return;
        fired_ = true;
        if (fn_) {
            auto fn = fn_; // the call may drop the last owner of this action
            fn();
        }
    }
    ActionPtr clone() const override { return std::make_shared<CallFuncAction>(fn_); }

private:
    std::function<void()> fn_;
    bool fired_ = false;
};

class RemoveSelfAction : public FiniteTimeAction {
public:
    RemoveSelfAction() : FiniteTimeAction(0) {}
    void update(float) override {
        if (target_)
            target_->removeFromParent(true);
    }
    ActionPtr clone() const override { return std::make_shared<RemoveSelfAction>(); }
};

} // namespace

FinitePtr CallFunc(std::function<void()> fn) {
    return std::make_shared<CallFuncAction>(std::move(fn));
}
FinitePtr RemoveSelf() {
    return std::make_shared<RemoveSelfAction>();
}

} // namespace eng
