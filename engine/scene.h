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
    void setTouchDelegate(TouchDelegate* d) { touchDelegate_ = d; }
    TouchDelegate* getTouchDelegate() const { return touchDelegate_; }
    std::function<void(Key)> keyHandler;

private:
    TouchDelegate* touchDelegate_ = nullptr; // not owned: it is a node of this scene
};

using ScenePtr = std::shared_ptr<Scene>;

} // namespace eng
