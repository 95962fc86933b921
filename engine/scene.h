#pragma once
#include "node.h"
#include "touch.h"

#include <memory>
#include <vector>

namespace eng {

// A scene is the root of what is drawn. Touches reach its touch delegate (set by the game's
// root layer, or a card over the screen that has taken them); keys reach its key handler.
class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    Scene();
    // The screen's own delegate. A card that has taken the touches keeps them until it gives
    // them back. A new delegate takes only touches that begin after it: the one in progress is
    // cancelled for the delegate that had it. Clearing it (nullptr) tells nobody anything.
    void setTouchDelegate(TouchDelegate* d);
    // The screen's own delegate, whether or not a card holds the touches now.
    TouchDelegate* getScreenTouchDelegate() const {
        return screen_.alive() ? screen_.delegate : nullptr;
    }
    // Cards over the screen take its touches in turn, one over another. A card that gives them
    // back, or is destroyed, leaves the pile wherever it stands in it; the touches go to the
    // top card still there, else to the screen.
    void takeTouches(TouchDelegate* d);
    void giveBackTouches(TouchDelegate* d);
    // Who gets touches now; nullptr when nobody does (a delegate that is a node and has been
    // destroyed is nobody).
    TouchDelegate* getTouchDelegate() const;
    std::function<void(Key)> keyHandler;

private:
    // A delegate, watched when it is a node (a node set from its own constructor is not yet
    // owned by a shared_ptr, and is then trusted like any other delegate).
    struct Taker {
        TouchDelegate* delegate = nullptr; // not owned: it is a node of this scene
        std::weak_ptr<Node> node;
        bool isNode = false;
        explicit Taker(TouchDelegate* d = nullptr);
        bool alive() const { return delegate && !(isNode && node.expired()); }
    };
    // Applies a change of who gets touches: the touch in progress is cancelled for the one
    // that had it.
    void delegateChanged(TouchDelegate* previous);
    Taker screen_;
    std::vector<Taker> cards_; // bottom first
};

using ScenePtr = std::shared_ptr<Scene>;

} // namespace eng
