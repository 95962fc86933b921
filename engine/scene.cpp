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
