/*
 * Tells what is on the screen by reading the running scene's node tree anew at each call, keeping
 * no state of its own. rootLayer() picks the layer that currentScreen(), topPopup() and, by
 * default, findPath() look under, while the text searches start from the scene. The pointers
 * returned lead into the live tree, so a caller that lets frames pass should look the node up
 * again.
 */
#include "game/autoplay/screen.h"

#include "engine/director.h"
#include "engine/drawables.h"
#include "game/scenes/scene_characters.h"
#include "game/scenes/scene_characters2.h"
#include "game/scenes/scene_dress.h"
#include "game/scenes/scene_home.h"
#include "game/scenes/scene_loading.h"
#include "game/spa/spa_scene.h"
#include "game/ui/layer.h"
#include "game/ui/popup.h"

namespace autoplay {

namespace {

// Goes depth first and needs the whole string to match. A hidden node ends the search of its
// branch, so text under a hidden parent is not found.
eng::Node* searchText(eng::Node& node, const std::string& text) {
    if (!node.isVisible())
        return nullptr;
    if (auto* label = dynamic_cast<eng::Label*>(&node); label && label->getString() == text)
        return label;
    // The last drawn child is the one on top.
    const auto& children = node.getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (eng::Node* hit = searchText(**it, text))
            return hit;
    return nullptr;
}

} // namespace

const char* screenName(Screen s) {
    switch (s) {
    case Screen::None:
        return "none";
    case Screen::Home:
        return "home";
    case Screen::Loading:
        return "loading";
    case Screen::Cars:
        return "car selection";
    case Screen::Scenes:
        return "scene selection";
    case Screen::Spa:
        return "spa";
    case Screen::Dress:
        return "dress-up";
    }
    return "none";
}

Layer* rootLayer() {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!scene)
        return nullptr;
    const auto& children = scene->getChildren();
    // Searched from the back, so of several Layers in the scene the last one is taken.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* layer = dynamic_cast<Layer*>(it->get()))
            return layer;
    return nullptr;
}

SpaScene* spaRoot() {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!scene)
        return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* spa = dynamic_cast<SpaScene*>(child.get()))
            return spa;
    return nullptr;
}

// The first match wins, so the order of the tests decides if a layer carries the tags of two
// screens. None also comes back while no known set of tags is up, which is why callers wait with
// reach() instead of asking once.
Screen currentScreen() {
    Layer* root = rootLayer();
    if (!root)
        return Screen::None;
    if (spaRoot())
        return Screen::Spa;
    const auto has = [root](int tag) { return root->getChildByTag(tag) != nullptr; };
    if (has(scene_dress::tagStage) && has(scene_dress::tagPanel) && has(scene_dress::tagMenu))
        return Screen::Dress;
    if (has(scene_loading::tagBarFrame))
        return Screen::Loading;
    if (has(scene_characters::tagCarLayer))
        return Screen::Cars;
    if (has(scene_characters2::tagItemLayer))
        return Screen::Scenes;
    if (has(scene_home::tagPlayButton) && has(scene_home::tagMoreGames))
        return Screen::Home;
    return Screen::None;
}

// A tag missing anywhere on the way gives null, and an empty list gives the starting node itself.
eng::Node* findPath(std::initializer_list<int> tags, eng::Node* from) {
    eng::Node* node = from ? from : rootLayer();
    for (int tag : tags) {
        if (!node)
            return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

// The middle is taken in the node's own space and then converted: a node of 200 x 100 converts the
// point (100, 50).
eng::Vec2 centreOf(const eng::Node& node) {
    const eng::Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

// A position is given in the parent's space, so it is the parent that converts it; a node without
// one is returned as it stands.
eng::Vec2 anchorOf(const eng::Node& node) {
    return node.getParent() ? node.getParent()->convertToWorldSpace(node.getPosition())
                            : node.getPosition();
}

eng::Node* topPopup() {
    Layer* root = rootLayer();
    if (!root)
        return nullptr;
    eng::Node* top = nullptr;
    // Runs to the end without stopping, so of several popups the last child is returned. Only
    // direct children of the root layer count.
    for (const auto& child : root->getChildren())
        if (child->getLocalZOrder() == G::POPUP_ZORDER)
            top = child.get();
    return top;
}

eng::Node* visibleText(const std::string& text) {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    return scene ? searchText(*scene, text) : nullptr;
}

// Looks only at what comes after the last Layer among the scene's children. A "Cancel" inside the
// screen itself is therefore not found, and answerStrayQuestion() leaves it alone.
eng::Node* cardText(const std::string& text) {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!scene)
        return nullptr;
    const auto& children = scene->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (dynamic_cast<Layer*>(it->get()))
            return nullptr;
        if (eng::Node* hit = searchText(**it, text))
            return hit;
    }
    return nullptr;
}

// One hidden ancestor is enough to hide a node, so the whole chain is checked. Opacity plays no
// part.
bool shown(const eng::Node& node) {
    for (const eng::Node* n = &node; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

} // namespace autoplay
