#pragma once
// A card that takes the running scene's touches while it is up (a dialog, a grown-ups' gate)
// and gives them back when it goes. Cards pile up: one may come over another, and one under
// another may go first (an advert that times out beneath a message box); the touches then go
// back to whoever is still there. The scene may go first too; then there is nobody to give
// them back to. Taking over mid-touch cancels that touch for its owner (the scene tells the
// director), so the screen beneath never waits for an end it will not get.
#include "touch.h"

#include <memory>

namespace eng {

class Node;

class TouchTakeover {
public:
    // Puts `card` on the running scene at `z` with `tag`, `delegate` taking the scene's
    // touches; false when no scene runs.
    bool take(const std::shared_ptr<Node>& card, TouchDelegate* delegate, int z, int tag = -1);
    // Takes `delegate` off the scene's pile of cards, if the scene is still there.
    void giveBack(TouchDelegate* delegate);

private:
    std::weak_ptr<Node> scene_;
};

} // namespace eng
