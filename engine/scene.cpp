/*
 * Sizes a scene to the visible area and decides who receives its touches: the topmost live card,
 * else the screen's own delegate. Each change notes the current receiver, edits the pile, then has
 * delegateChanged compare the two and tell the Director.
 */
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

Scene::Taker::Taker(TouchDelegate* d) : delegate(d) {
    auto* n = dynamic_cast<Node*>(d);
    // weak_from_this is empty for a node that no shared_ptr owns yet, so isNode records whether
    // there was anything to watch.
    node = n ? n->weak_from_this() : std::weak_ptr<Node>{};
    isNode = !node.expired();
}

void Scene::setTouchDelegate(TouchDelegate* d) {
    TouchDelegate* previous = getTouchDelegate();
    screen_ = Taker(d);
    delegateChanged(previous);
}

void Scene::takeTouches(TouchDelegate* d) {
    if (!d)
        return;
    TouchDelegate* previous = getTouchDelegate();
    // Taking again moves a card to the top without a duplicate: A, B becomes B, A when A takes.
    std::erase_if(cards_, [d](const Taker& t) { return t.delegate == d; });
    cards_.emplace_back(d);
    delegateChanged(previous);
}

void Scene::giveBackTouches(TouchDelegate* d) {
    TouchDelegate* previous = getTouchDelegate();
    std::erase_if(cards_, [d](const Taker& t) { return t.delegate == d || !t.alive(); });
    delegateChanged(previous);
}

TouchDelegate* Scene::getTouchDelegate() const {
    for (auto it = cards_.rbegin(); it != cards_.rend(); ++it)
        if (it->alive())
            return it->delegate;
    return getScreenTouchDelegate();
}

void Scene::delegateChanged(TouchDelegate* previous) {
    TouchDelegate* now = getTouchDelegate();
    // A change beneath the top card leaves the receiver as it was, so its touch goes on.
    if (now && now != previous)
        Director::getInstance().touchDelegateReplaced(*this, previous);
}

} // namespace eng
