#pragma once
// What a spa visit is at any moment: which tasks are done, which toolbox is shown or on its
// way in, whether a tool holds the child's finger, and the timelines that belong to the dirty
// car a reset brings back. The tools' wiring, the check list's hand-over, the reset and the
// autoplay all read and change the visit here, so that no two closures decide the same thing
// at once: a second switch asked for while one runs waits for it, a switch never pulls a tool
// out of the finger, and a reset stops whatever was still on its way to tick a task.
#include "engine/node.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

class SpaState {
public:
    static constexpr int kTasks = 12;
    // Tasks 1-6 belong to toolbox 1, 7-12 to toolbox 2.
    static constexpr int kTasksPerBox = 6;
    static int toolboxOf(int entry) { return entry <= kTasksPerBox ? 1 : 2; }

    SpaState();

    // --- tasks ----------------------------------------------------------------------------
    // One flag per task, entries 1 to 12 (index 0 unused); a tool sets its own when its task
    // is done, some other tools read it (the shower waits for the foam).
    std::array<bool, kTasks + 1> _toolUsedDone{};
    // Brushing strokes that ended with enough toothpaste, from 1; the rinse cup comes with
    // the second and comes back while the teeth stay brushed and the rinse is not done.
    int didEveryBrushClean = 1;
    // Strokes given to each tyre (3 is full).
    std::array<int, 2> tyreStrokes{};
    static constexpr int kStrokesPerTyre = 3;
    bool tyresFull() const;

    // --- toolboxes ------------------------------------------------------------------------
    // The box shown, or the one coming in while a hand-over runs.
    int currentToolbox() const { return current_; }
    bool handOverInFlight() const { return inFlight_; }
    // The box a child will see once every switch asked for has run.
    int settledToolbox() const { return wanted_.value_or(current_); }
    // Asks for the box to be shown: at once when nothing is under way; otherwise as soon as
    // the running hand-over has settled and no tool holds the finger. The latest wish wins.
    void requestToolbox(int box);
    // Runs the hand-over's animation; it must call handOverSettled() when `to` has opened.
    std::function<void(int from, int to)> startHandOver;
    void handOverSettled();

    // --- the finger -----------------------------------------------------------------------
    // A tool has taken the touch / let it go (a switch waits for the release).
    void toolTaken();
    void toolReleased();
    bool toolHeld() const { return toolHeld_; }

    // --- reset ----------------------------------------------------------------------------
    // Timelines that belong to the car's state (the rinse and its tick) run on this node; a
    // reset stops them all. The scene adds it to its tree.
    const std::shared_ptr<eng::Node>& visitClock() const { return visitClock_; }
    // Back to the dirty car: tasks, counters and everything on the visit clock. The toolbox
    // is the caller's to ask for (requestToolbox(1)).
    void reset();

private:
    void startWanted();

    int current_ = 1;
    bool inFlight_ = false;
    std::optional<int> wanted_;
    bool toolHeld_ = false;
    std::shared_ptr<eng::Node> visitClock_;
};
