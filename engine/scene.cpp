#include "scene.h"

#include "director.h"

namespace eng {

std::shared_ptr<Scene> Scene::create() {
    return std::make_shared<Scene>();
}

Scene::Scene() {
    // A scene covers the visible area with its origin at the world origin; scaling it keeps
    // its centre in place.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getVisibleSize());
}

} // namespace eng

namespace eng {

void Scene::setTouchDelegate(TouchDelegate* d) {
    TouchDelegate* previous = getTouchDelegate();
    touchDelegate_ = d;
    // Watched only when already owned by a shared_ptr (a node set from its own constructor is
    // not yet, and is then trusted like any other delegate).
    auto* node = dynamic_cast<Node*>(d);
    delegateNode_ = node ? node->weak_from_this() : std::weak_ptr<Node>{};
    delegateIsNode_ = !delegateNode_.expired();
    if (d && d != previous)
        Director::getInstance().touchDelegateReplaced(*this, previous);
}

TouchDelegate* Scene::getTouchDelegate() const {
    if (delegateIsNode_ && delegateNode_.expired())
        return nullptr;
    return touchDelegate_;
}

} // namespace eng
