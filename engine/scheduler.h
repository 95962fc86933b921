#pragma once
// Timers and running actions on the virtual clock. Entries belong to a node (held weakly) and
// die with it; a node that is not running keeps its entries paused.
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Node;
class Action;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    // Advances the virtual clock: fires due timers and steps actions, in the order they were
    // scheduled. Changes made from inside a callback take effect safely.
    void update(float dt);
    double now() const { return now_; }
    // Drops every timer and action (without calling them) and sets the clock back to 0.
    void reset();

    void scheduleOnce(Node* owner, std::function<void()> fn, float delay, const std::string& key);
    void schedule(Node* owner, std::function<void(float)> fn, float interval,
                  const std::string& key);
    void unschedule(Node* owner, const std::string& key);
    void unscheduleAll(Node* owner);
    bool isScheduled(const Node* owner, const std::string& key) const;

    void addAction(Node* owner, const std::shared_ptr<Action>& action);
    void removeAction(Node* owner, Action* action);
    void removeAllActions(Node* owner);
    void removeActionByTag(Node* owner, int tag);
    Action* actionByTag(const Node* owner, int tag) const;
    size_t actionCount(const Node* owner) const;
    // Actions with an end (a slide, a fade, a bounce) still under way on running nodes; the
    // ones that repeat for ever are not counted, they never end.
    size_t movingActionCount() const;

    // For a node's destructor: drops its timers and actions without stopping the actions, since
    // stopping may touch the target (a frame animation restores its frame).
    void forgetOwner(Node* owner);

    // Number of live timers and actions, for leak checks.
    size_t timerCount() const;
    size_t totalActionCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    double now_ = 0;
};

} // namespace eng
