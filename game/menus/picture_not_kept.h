#pragma once
// When the dress-up's picture could not be kept (the Pictures folder cannot be written, the
// disk is full), the child is told gently, without words: a card with a dropped photo wearing
// a small red ✕, and a green ✓ that closes it. The save popup stays beneath, to try again.
#include "engine/drawables.h"
#include "engine/touch.h"
#include "engine/touch_takeover.h"

#include <memory>

namespace picture_not_kept {

inline constexpr int tagCard = 77002;

class Card : public eng::Node, public eng::TouchDelegate {
public:
    // Puts the card up over the running scene; nullptr, with a log line, when none runs.
    static std::shared_ptr<Card> show();
    // Where a finger closes it, in world coordinates.
    eng::Rect closeBox() const;

    bool onTouchBegan(eng::Touch& t) override;
    void onTouchMoved(eng::Touch&) override {}
    void onTouchEnded(eng::Touch& t) override;
    void onTouchCancelled(eng::Touch&) override { touchOnClose_ = false; }

private:
    void close();

    std::shared_ptr<eng::Sprite> close_;
    eng::TouchTakeover touches_;
    bool touchOnClose_ = false;
};

} // namespace picture_not_kept
