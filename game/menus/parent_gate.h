#pragma once
// Before anything leaves the game (a web page, the store, a more-games callback) a grown-up
// confirms: a card over the screen with one button that must be held down for three seconds
// while a ring of beads lights up, and a ✕ that closes it. A child's taps and brief presses
// never get through; an adult needs no words to pass. On by default on the desktop; the iOS
// and Android flavours open addresses directly unless the run turns the gate on.
#include "engine/drawables.h"
#include "engine/scene.h"
#include "engine/touch.h"
#include "engine/touch_takeover.h"

#include <functional>
#include <memory>
#include <vector>

namespace parent_gate {

inline constexpr float holdSeconds = 3;
inline constexpr int beadCount = 12;
inline constexpr int tagGate = 77001;

// Whether this run asks before leaving the game.
bool isOn();
// Runs `action` now when the gate is off; otherwise puts the gate up and runs `action` once a
// grown-up has held its button. Closing the gate runs nothing. While a gate is up, asking
// again does nothing.
void guard(std::function<void()> action);

class Gate : public eng::Node, public eng::TouchDelegate {
public:
    static std::shared_ptr<Gate> create(std::function<void()> onPass);
    // The parts a finger aims at, for tests and the autoplay: in world coordinates.
    eng::Rect holdBox() const;
    eng::Rect closeBox() const;
    int litBeads() const;

    bool onTouchBegan(eng::Touch& t) override;
    void onTouchMoved(eng::Touch& t) override;
    void onTouchEnded(eng::Touch& t) override;
    void onTouchCancelled(eng::Touch& t) override;
    void onExit() override;

private:
    bool present();
    void close();
    void startHold();
    void stopHold();
    void showProgress();
    static eng::Rect worldBox(const eng::Node& node);

    std::function<void()> onPass_;
    std::shared_ptr<eng::Sprite> hold_, close_;
    std::vector<std::shared_ptr<eng::Sprite>> beads_;
    eng::TouchTakeover touches_;
    bool touchOnClose_ = false;
    bool holding_ = false;
    float held_ = 0;
};

} // namespace parent_gate
