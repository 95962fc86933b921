#pragma once
// The cross-promotion button: its plain picture until the catalogue is ready, then the apps'
// icons in turn inside a frame. A press opens the list of apps, or says they are still coming.
#include "game/menus/more_games_data.h"
#include "game/ui/button_layer.h"

#include <optional>

// The icon frame's tag on the button.
inline constexpr int MORE_GAMES_ICON_FRAME_TAG = 95536;

class MoreGamesButton : public ButtonLayer {
public:
    MoreGamesButton(std::shared_ptr<MoreGamesData> catalogue, bool hideBanner, float checkInterval,
                    float iconInterval);

    // Position in the app list of the icon shown (from 1); unset until the first icon.
    std::optional<size_t> currAppIdx;

    // True when the catalogue is ready; asks a failed catalogue for a new fetch.
    bool checkMoreGamesData();
    // Starts (or restarts) the icon cycle: one icon now, then one every icon interval.
    void revolveMoreGamesIcons();

private:
    void startChecking();
    void stopChecking();
    void showNextIcon();
    void onClick();

    std::shared_ptr<MoreGamesData> catalogue_;
    const bool hideBanner_;
    const float checkInterval_, iconInterval_;
};

namespace MoreGamesUI {
// The caller places the button and makes it a touch responder.
std::shared_ptr<MoreGamesButton> createButton(std::shared_ptr<MoreGamesData> catalogue,
                                              bool hideBanner, float checkInterval = 3,
                                              float iconInterval = 5);
// The button's own picture, shown until a catalogue icon comes.
const char* buttonPicture();
} // namespace MoreGamesUI
