#pragma once
// What a person sees of the running game: which screen is up, and where on it things stand.
// The player aims its finger with these and never asks the game anything else.
#include "engine/math.h"
#include "engine/node.h"

#include <initializer_list>
#include <string>

class Layer;
class SpaScene;

namespace autoplay {

enum class Screen { None, Home, Loading, Cars, Scenes, Spa, Dress };
const char* screenName(Screen s);

// The screen the running scene shows (None while there is no scene).
Screen currentScreen();
// The running scene's root layer (its last game layer: a card drawn over it, a question or an
// advert, is not the screen), or nullptr.
Layer* rootLayer();
// The spa's root layer while the spa is up, or nullptr.
SpaScene* spaRoot();
// The node reached from `from` (the root layer when null) by following child tags.
eng::Node* findPath(std::initializer_list<int> tags, eng::Node* from = nullptr);
// The centre of a node's picture on the screen.
eng::Vec2 centreOf(const eng::Node& node);
// Where a node's position point lies on the screen.
eng::Vec2 anchorOf(const eng::Node& node);
// The top popup of the running scene's root, or nullptr.
eng::Node* topPopup();
// A visible text reading `text` anywhere in the running scene (a dialog's button), or nullptr.
eng::Node* visibleText(const std::string& text);
// A visible text reading `text` on a card drawn over the root layer, or nullptr.
eng::Node* cardText(const std::string& text);
// True when the node and all its parents are visible.
bool shown(const eng::Node& node);

} // namespace autoplay
