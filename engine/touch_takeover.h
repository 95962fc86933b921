#pragma once
// A card that takes the running scene's touches while it is up (a dialog, a grown-ups' gate)
// and gives them back to whoever had them when it goes. The scene may go first; then there is
// nobody to give them back to. Taking over mid-touch cancels that touch for its owner (the
// scene tells the director), so the screen beneath never waits for an end it will not get.
#include "touch.h"

#include <memory>

namespace eng {

class Node;
class Scene;

class TouchTakeover {
public:
    // Puts `card` on the running scene at `z` with `tag`, `delegate` taking the scene's
    // touches; false when no scene runs.
    bool take(const std::shared_ptr<Node>& card, TouchDelegate* delegate, int z, int tag = -1);
    // Hands the touches back, if `delegate` still has them and the scene is still there.
    void giveBack(TouchDelegate* delegate);

private:
    Scene* scene_ = nullptr;
    std::weak_ptr<Node> sceneRef_;
    TouchDelegate* previous_ = nullptr;
};

} // namespace eng
