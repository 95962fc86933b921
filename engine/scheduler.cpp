/*
 * Keeps the timers and actions of all nodes in one list and runs them as the virtual clock
 * advances. update walks a copy of the list, whose shared pointers keep an entry alive while its
 * callback runs, even if that callback removes it. Removal therefore has two halves: the entry
 * leaves the list, and its dead flag tells an update in progress to pass it over. Adding a timer
 * first drops the owner's timer of the same key, while actions are found by pointer or tag.
 */
#include "scheduler.h"

#include "action.h"
#include "log.h"
#include "node.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {
// Float steps such as 1/60 do not add up exactly; a timer due within this margin fires.
constexpr double kEpsilon = 1e-6;
// A repeating timer fires at most this many times in one update after a long frame; the rest
// of the backlog is dropped rather than replayed in a burst.
constexpr int kMaxCatchUp = 8;
} // namespace

struct Scheduler::Impl {
    enum class Kind { Once, Repeat, Action };
    // Which of once, repeat and action is set follows from kind. owner is a raw pointer that may
    // be followed only while dead is false.
    struct Entry {
        Node* owner = nullptr;
        Kind kind = Kind::Once;
        std::string key;
        std::function<void()> once;
        std::function<void(float)> repeat;
        double period = 0; // delay of a one-shot, interval of a repeating timer
        double elapsed = 0;
        ActionPtr action;
        bool dead = false;
    };
    using EntryPtr = std::shared_ptr<Entry>;
    // In scheduling order; update walks a copy so callbacks may change this freely.
    std::vector<EntryPtr> entries;

    // Moves the matching entries out, keeping the order of the rest, and marks them all dead
    // before the first action is stopped. They are released when `removed` goes out of scope, so
    // destructors of captured objects that call back in here meet a finished list.
    template <class Pred> void removeIf(Pred pred, bool stopActions = true) {
        std::vector<EntryPtr> removed;
        auto it = std::stable_partition(entries.begin(), entries.end(),
                                        [&](const EntryPtr& e) { return !pred(*e); });
        removed.assign(std::make_move_iterator(it), std::make_move_iterator(entries.end()));
        entries.erase(it, entries.end());
        for (auto& e : removed)
            e->dead = true;
        // Stopping may run code that schedules again; the list is consistent by now.
        if (stopActions)
            for (auto& e : removed)
                if (e->action)
                    e->action->stop();
    }

    void add(Node* owner, EntryPtr e) {
        owner->hasScheduled_ = true; // so the node's destructor drops its entries
        e->owner = owner;
        entries.push_back(std::move(e));
    }

    void removeEntry(const EntryPtr& e) {
        removeIf([&](const Entry& x) { return &x == e.get(); });
    }

    bool isTimer(const Entry& e) const { return e.kind != Kind::Action; }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}

Scheduler::~Scheduler() {
    // Entries can own nodes (captured in callbacks) whose destructors call back in here; let
    // them find an empty list.
    auto doomed = std::move(impl_->entries);
    impl_->entries.clear();
    doomed.clear();
}

void Scheduler::reset() {
    auto doomed = std::move(impl_->entries);
    impl_->entries.clear();
    // When a callback run by update calls reset, update's copy still holds these entries; the flag
    // makes it skip them.
    for (auto& e : doomed)
        e->dead = true;
    doomed.clear();
    now_ = 0;
}

void Scheduler::update(float dt) {
    // Written as a negation so that NaN, like a negative step, becomes 0.
    if (!(dt > 0))
        dt = 0;
    now_ += dt;
    // An entry added by a callback is not in this copy, so it first runs in the next update, even
    // with delay 0.
    const auto snapshot = impl_->entries;
    for (const auto& e : snapshot) {
        // dead is tested first because a removed entry's owner may already be destroyed. A paused
        // timer gains no elapsed time, so it resumes with the wait it had left.
        if (e->dead || !e->owner->isRunning())
            continue;
        switch (e->kind) {
        case Impl::Kind::Action: {
            ActionPtr a = e->action;
            a->step(dt);
            // The step may itself have removed the action, hence the second look at dead.
            // removeEntry also calls stop() on an action that ran to its end.
            if (!e->dead && a->isDone())
                impl_->removeEntry(e);
            break;
        }
        case Impl::Kind::Once:
            e->elapsed += dt;
            if (e->elapsed + kEpsilon >= e->period) {
                // The function and its entry are taken out before the call, so the callback can
                // schedule the same key again and the new timer stays.
                auto fn = std::move(e->once);
                impl_->removeEntry(e);
                if (fn)
                    fn();
            }
            break;
        case Impl::Kind::Repeat:
            e->elapsed += dt;
            // Interval 0 means once per update, with the frame's own step; the loop below would
            // fire it kMaxCatchUp times.
            if (e->period <= 0) {
                e->repeat(dt);
                break;
            }
            // Each firing uses up one period and the remainder carries over: from 0, interval 0.5
            // and a step of 1.2 fire twice and leave 0.2. Interval 0.1 and a step of 1 fire 8
            // times, then the 0.2 left is cleared.
            for (int fired = 0; e->elapsed + kEpsilon >= e->period; ++fired) {
                if (fired == kMaxCatchUp) {
                    e->elapsed = 0;
                    break;
                }
                e->elapsed -= e->period;
                e->repeat(float(e->period));
                // The callback may have removed this timer or paused its node, which ends the
                // catching up at once.
                if (e->dead || !e->owner->isRunning())
                    break;
            }
            break;
        }
    }
}

void Scheduler::scheduleOnce(Node* owner, std::function<void()> fn, float delay,
                             const std::string& key) {
    if (!owner)
        return;
    // One-shot and repeating timers share an owner's keys, so either kind replaces the other.
    unschedule(owner, key);
    auto e = std::make_shared<Impl::Entry>();
    e->kind = Impl::Kind::Once;
    e->key = key;
    e->once = std::move(fn);
    // A negative delay becomes 0, due at the next update in which the node is running.
    e->period = std::max(0.0f, delay);
    impl_->add(owner, std::move(e));
}

void Scheduler::schedule(Node* owner, std::function<void(float)> fn, float interval,
                         const std::string& key) {
    // An empty function returns before the unschedule, so a timer already under this key stays.
    if (!owner || !fn)
        return;
    unschedule(owner, key);
    auto e = std::make_shared<Impl::Entry>();
    e->kind = Impl::Kind::Repeat;
    e->key = key;
    e->repeat = std::move(fn);
    e->period = std::max(0.0f, interval);
    impl_->add(owner, std::move(e));
}

void Scheduler::unschedule(Node* owner, const std::string& key) {
    impl_->removeIf([&](const Impl::Entry& e) {
        return e.owner == owner && impl_->isTimer(e) && e.key == key;
    });
}

void Scheduler::unscheduleAll(Node* owner) {
    impl_->removeIf([&](const Impl::Entry& e) { return e.owner == owner && impl_->isTimer(e); });
}

bool Scheduler::isScheduled(const Node* owner, const std::string& key) const {
    return std::any_of(impl_->entries.begin(), impl_->entries.end(), [&](const auto& e) {
        return e->owner == owner && impl_->isTimer(*e) && e->key == key;
    });
}

void Scheduler::addAction(Node* owner, const std::shared_ptr<Action>& action) {
    if (!owner || !action)
        return;
    // Looks through the entries of all nodes, so one action object cannot run on two owners at
    // once; the run in progress is left as it is.
    const bool running = std::any_of(impl_->entries.begin(), impl_->entries.end(),
                                     [&](const auto& e) { return e->action == action; });
    if (running) {
        logLine("Scheduler: an action already running was run again; use clone()");
        return;
    }
    auto e = std::make_shared<Impl::Entry>();
    e->kind = Impl::Kind::Action;
    e->action = action;
    // Listed before it starts, so that code run by startWithTarget can already find or remove it.
    impl_->add(owner, e);
    action->startWithTarget(owner);
}

void Scheduler::removeAction(Node* owner, Action* action) {
    impl_->removeIf(
        [&](const Impl::Entry& e) { return e.owner == owner && e.action.get() == action; });
}

void Scheduler::removeAllActions(Node* owner) {
    impl_->removeIf([&](const Impl::Entry& e) { return e.owner == owner && e.action; });
}

void Scheduler::removeActionByTag(Node* owner, int tag) {
    auto& list = impl_->entries;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) {
        return e->owner == owner && e->action && e->action->getTag() == tag;
    });
    if (it != list.end())
        impl_->removeEntry(*it);
}

// Gives the earliest added match. The caller gets no ownership, so the pointer may dangle once the
// entry is removed.
Action* Scheduler::actionByTag(const Node* owner, int tag) const {
    for (const auto& e : impl_->entries)
        if (e->owner == owner && e->action && e->action->getTag() == tag)
            return e->action.get();
    return nullptr;
}

size_t Scheduler::actionCount(const Node* owner) const {
    return size_t(std::count_if(impl_->entries.begin(), impl_->entries.end(),
                                [&](const auto& e) { return e->owner == owner && e->action; }));
}

size_t Scheduler::movingActionCount() const {
    return size_t(std::count_if(impl_->entries.begin(), impl_->entries.end(), [](const auto& e) {
        // A timer's action is null and the cast keeps it null, so timers drop out here.
        const auto* finite = dynamic_cast<const FiniteTimeAction*>(e->action.get());
        return finite && !e->dead && e->owner && e->owner->isRunning() && !finite->isDone();
    }));
}

// The entries are still marked dead, so an update in progress does not follow the pointer to the
// destroyed node.
void Scheduler::forgetOwner(Node* owner) {
    impl_->removeIf([&](const Impl::Entry& e) { return e.owner == owner; }, false);
}

// Timers of paused nodes count too, since they stay in the list.
size_t Scheduler::timerCount() const {
    return size_t(std::count_if(impl_->entries.begin(), impl_->entries.end(),
                                [&](const auto& e) { return impl_->isTimer(*e); }));
}

size_t Scheduler::totalActionCount() const {
    return size_t(std::count_if(impl_->entries.begin(), impl_->entries.end(),
                                [](const auto& e) { return bool(e->action); }));
}

} // namespace eng
