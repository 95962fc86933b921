#pragma once
// The popup that lists the other apps of the catalogue, each with its icon, its name and a
// free button that opens its store page.
#include "game/menus/config_popup.h"
#include "game/menus/more_games_data.h"

namespace config_popup {

LayerPtr createMoreGames(Close close, std::shared_ptr<MoreGamesData> catalogue);

// The folder of the popup's flavour art for this device ("moregames/ROX/landscape/iphone/").
std::string moreGamesArtFolder();

} // namespace config_popup
