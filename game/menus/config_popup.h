#pragma once
// The game's modal popups. Each constructor is handed the presenter's close function (calling
// it takes the popup down) and returns the popup, a canvas-sized layer that takes every touch
// while it is up. The resume cover is the exception: it attaches itself to the running scene.
#include "game/ui/sprite_layer.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {
class RenderTexture;
}

namespace config_popup {

using Close = std::function<void()>;

inline constexpr int tagCover = 5000;
// The save-picture popup's save button.
inline constexpr int tagSaveButton = 5001;
// The question's panel and, on it, its two answers.
inline constexpr int tagRemindPanel = 1;
inline constexpr int tagRemindYes = 2;
inline constexpr int tagRemindNo = 3;

// The canvas dimmed to 60 % black; every popup is built on one.
std::shared_ptr<SpriteLayer> createFullScreenDarkLayer();

// Invites the player to review the game in the store.
LayerPtr createRateUs(Close close);

// The store's review page for the game; the store id is percent-encoded into the query.
std::string reviewAddress(const std::string& appStoreId);

// Shows a snapshot of the canvas with the game's logo and offers to save it to the album.
LayerPtr createSaveImage(const std::shared_ptr<eng::RenderTexture>& picture, Close close);

// Asks yes or no; `answer` gets "yes" or "no", once.
LayerPtr createRemind(Close close, std::function<void(const std::string&)> answer);

// Covers the running scene on the way back from the background, asking for an advert of the
// kind ("FULLAD" and other values ask for none), until it has come and gone or timed out.
void createResumeLoading(const std::string& advertKind);

} // namespace config_popup
