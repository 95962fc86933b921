#pragma once
#include "node.h"
#include "touch.h"

namespace eng {

// A scene is the root of what is drawn. Touches reach its touch delegate (set by the game's
// root layer); keys reach its key handler.
class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    Scene();
    // A new delegate takes only touches that begin after it: the one in progress is cancelled
    // for the delegate that had it. Clearing the delegate (nullptr) tells nobody anything.
    void setTouchDelegate(TouchDelegate* d);
    // nullptr once a delegate that is a node has been destroyed.
    TouchDelegate* getTouchDelegate() const;
    std::function<void(Key)> keyHandler;

private:
    TouchDelegate* touchDelegate_ = nullptr; // not owned: it is a node of this scene
    std::weak_ptr<Node> delegateNode_;       // the same, watched, when it is a node
    bool delegateIsNode_ = false;
};

using ScenePtr = std::shared_ptr<Scene>;

} // namespace eng
