#pragma once
// The game's in-game menus: the toggle with the check-list and forward buttons, home and sound
// sliding out to the left, reset and more games below.
#include "game/menus/menu_layer.h"

#include <string>
#include <vector>

namespace config_menu {

using Attributes = std::function<void(MenuLayer&)>;

// The pictures every one of these menus shows, folded or not, for decoding them ahead.
std::vector<std::string> pictures();

// The spa's menu: its backward button goes home the same way as the home button.
std::shared_ptr<MenuLayer> createSpaMenu(const Attributes& attributes = {});
std::shared_ptr<MenuLayer> createDressMenu(const Attributes& attributes = {});
std::shared_ptr<MenuLayer> createMakeupMenu(const Attributes& attributes = {});
// Its popups leave the banner up.
std::shared_ptr<MenuLayer> createShowMenu(const Attributes& attributes = {});

} // namespace config_menu
