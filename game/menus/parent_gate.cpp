/*
 * Puts a hold-to-confirm card between a request to leave the game and the action that leaves it.
 * guard() either runs the action at once or hands it to Gate::create(), which builds the card and
 * takes over the touches through present(). The touch handlers start and stop a timed hold, and
 * the scheduled step in startHold() closes the gate and then runs the action. The file-wide flag
 * gateUp limits this to one gate at a time, so each way out of the screen has to clear it.
 */
#include "game/menus/parent_gate.h"

#include "engine/director.h"
#include "game/core/device_profile.h"
#include "game/core/game_log.h"
#include "game/core/run_settings.h"

#include <cmath>
#include <numbers>

namespace parent_gate {

namespace {

constexpr int gateZ = 1900000000; // above every screen, below the bridge's own cards
const eng::Color3B beadOff{150, 160, 190};
const eng::Color3B beadOn{255, 200, 40};

// Set once the touches are taken, cleared by close() and onExit(). Left set, it would make guard()
// ignore every later request.
bool gateUp = false;

} // namespace

bool isOn() {
    // A value set for the run wins, even when it is false; the platform decides just when none is
    // set.
    const auto& setting = G::runSettings().parentGate;
    return setting ? *setting : G::isDesktopPlayer;
}

void guard(std::function<void()> action) {
    if (!isOn()) {
        action();
        return;
    }
    // The new action is dropped, not queued: the gate already up keeps the action it was made
    // with.
    if (gateUp)
        return;
    gameLog("parent gate: waiting for a grown-up");
    Gate::create(std::move(action));
}

std::shared_ptr<Gate> Gate::create(std::function<void()> onPass) {
    auto gate = std::make_shared<Gate>();
    gate->onPass_ = std::move(onPass);
    auto& director = eng::Director::getInstance();
    const eng::Size visible = director.getVisibleSize();
    gate->setPosition(director.getVisibleOrigin());
    gate->setContentSize(visible);
    gate->addChild(eng::LayerColor::create({0, 0, 0, 160}, visible.width, visible.height));
    const eng::Vec2 centre{visible.width / 2, visible.height / 2};
    auto card = eng::Sprite::create("dialog/card.png");
    card->setPosition(centre);
    gate->addChild(card);
    gate->hold_ = eng::Sprite::create("dialog/hold.png");
    gate->hold_->setPosition(centre);
    gate->addChild(gate->hold_, 2);
    // The beads sit on a ring around the button and light up clockwise from the top.
    const float radius = gate->hold_->getContentSize().width / 2 + 30;
    for (int i = 0; i < beadCount; ++i) {
        // Counts down from a quarter turn: with 12 beads, bead 0 is at 90 degrees (top) and bead 3
        // at 0 degrees (right).
        const double a = std::numbers::pi / 2 - 2 * std::numbers::pi * i / beadCount;
        auto bead = eng::Sprite::create("dialog/bead.png");
        bead->setPosition(centre +
                          eng::Vec2{float(radius * std::cos(a)), float(radius * std::sin(a))});
        bead->setColor(beadOff);
        gate->addChild(bead, 1);
        gate->beads_.push_back(bead);
    }
    const eng::Size cardSize = card->getContentSize();
    // Words only for the grown-ups; the picture says it to everyone else.
    auto words =
        eng::Label::create("For grown-ups: press and hold", "Helvetica", G::readableFontSize(20));
    words->setColor({30, 40, 90});
    words->setPosition(centre + eng::Vec2{0, -cardSize.height / 2 + 30});
    gate->addChild(words, 3);
    gate->close_ = eng::Sprite::create("dialog/close.png");
    gate->close_->setPosition(centre +
                              eng::Vec2{cardSize.width / 2 - 30, cardSize.height / 2 - 30});
    gate->addChild(gate->close_, 3);
    // On failure gateUp is still false and the action is discarded without running, so a later
    // request can try again.
    if (!gate->present()) {
        gameWarn("parent gate: no screen to show on; the address stays closed");
        return nullptr;
    }
    return gate;
}

bool Gate::present() {
    if (!touches_.take(self(), this, gateZ, tagGate))
        return false;
    gateUp = true;
    return true;
}

void Gate::close() {
    // Holds a reference to the end of this method, because giving the touches back and leaving the
    // parent may drop the others.
    auto keep = self();
    stopHold();
    touches_.giveBack(this);
    gateUp = false;
    removeFromParent(true);
}

void Gate::onExit() {
    // The screen went away under the gate: the next screen may ask again.
    gateUp = false;
    eng::Node::onExit();
}

// Converts two opposite corners, so scaling of the parents is included. The result fits as long as
// the node is not rotated.
eng::Rect Gate::worldBox(const eng::Node& node) {
    const eng::Size size = node.getContentSize();
    const eng::Vec2 corner = node.convertToWorldSpace({0, 0});
    const eng::Vec2 far = node.convertToWorldSpace({size.width, size.height});
    return {corner, eng::Size{far.x - corner.x, far.y - corner.y}};
}

eng::Rect Gate::holdBox() const {
    return worldBox(*hold_);
}

eng::Rect Gate::closeBox() const {
    return worldBox(*close_);
}

int Gate::litBeads() const {
    // One bead per 0.25 s: held for 1 s gives 1 / 3 * 12 = 4. The small addition keeps a sum just
    // under a whole number from losing a bead, and the minimum caps a last step that overshoots.
    return std::min(beadCount, int(held_ / holdSeconds * beadCount + 1e-4f));
}

bool Gate::onTouchBegan(eng::Touch& t) {
    // Remembered for onTouchEnded(): closing needs both press and release on the close picture,
    // which also wins where the two boxes overlap.
    touchOnClose_ = closeBox().containsPoint(t.location);
    if (!touchOnClose_ && holdBox().containsPoint(t.location))
        startHold();
    return true;
}

void Gate::onTouchMoved(eng::Touch& t) {
    // Sliding off the button lets go of it.
    if (holding_ && !holdBox().containsPoint(t.location))
        stopHold();
}

void Gate::onTouchEnded(eng::Touch& t) {
    // Lifting the finger early resets the time, so two presses of 2 s do not add up to a pass.
    stopHold();
    const bool closing = touchOnClose_ && closeBox().containsPoint(t.location);
    touchOnClose_ = false;
    if (closing) {
        gameLog("parent gate: closed");
        close(); // the last use of the gate: closing may free it
    }
}

void Gate::onTouchCancelled(eng::Touch&) {
    stopHold();
    touchOnClose_ = false;
}

void Gate::startHold() {
    holding_ = true;
    held_ = 0;
    hold_->setColor(eng::Color3B::GRAY);
    schedule(
        [this](float dt) {
            // Adds real elapsed time, so the hold lasts as long at any frame rate. The beads are
            // updated before the check, which lets the last one light.
            held_ += dt;
            showProgress();
            if (held_ + 1e-4f < holdSeconds)
                return;
            gameLog("parent gate: passed");
            // Copied first, since close() may free the gate and onPass_ with it. The action runs
            // after closing, when gateUp is clear, so it may itself call guard().
            auto pass = onPass_;
            close();
            if (pass)
                pass();
        },
        0, "hold");
}

void Gate::stopHold() {
    holding_ = false;
    held_ = 0;
    unschedule("hold");
    hold_->setColor(eng::Color3B::WHITE);
    showProgress();
}

void Gate::showProgress() {
    const int lit = litBeads();
    for (int i = 0; i < beadCount; ++i)
        beads_[size_t(i)]->setColor(i < lit ? beadOn : beadOff);
}

} // namespace parent_gate
