/*
 * Lets one toolbox switch run at a time. A request is parked in wanted_, and startWanted()
 * launches it once no hand-over runs and no tool is held. handOverSettled() and toolReleased() try
 * again, so a missing call leaves the wish waiting.
 */
#include "game/spa/spa_state.h"

#include "game/core/game_log.h"

SpaState::SpaState() : visitClock_(eng::Node::create()) {}

bool SpaState::tyresFull() const {
    return tyreStrokes[0] >= kStrokesPerTyre && tyreStrokes[1] >= kStrokesPerTyre;
}

void SpaState::requestToolbox(int box) {
    if (box != 1 && box != 2) {
        gameLog("spa: there is no toolbox %d", box);
        return;
    }
    wanted_ = box;
    startWanted();
}

void SpaState::startWanted() {
    if (inFlight_ || toolHeld_ || !wanted_)
        return;
    const int to = *wanted_;
    wanted_.reset();
    if (to == current_)
        return;
    const int from = current_;
    current_ = to;
    // Raised before the call, so a callback that settles at once finds it set and can clear it.
    inFlight_ = true;
    if (startHandOver)
        startHandOver(from, to);
    else
        inFlight_ = false;
}

void SpaState::handOverSettled() {
    if (!inFlight_)
        return;
    inFlight_ = false;
    startWanted();
}

void SpaState::toolTaken() {
    toolHeld_ = true;
}

void SpaState::toolReleased() {
    toolHeld_ = false;
    startWanted();
}

void SpaState::reset() {
    _toolUsedDone.fill(false);
    didEveryBrushClean = 1;
    tyreStrokes = {};
    visitClock_->stopAllActions();
    visitClock_->unscheduleAllCallbacks();
}
