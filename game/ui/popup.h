#pragma once
// Modal popups: the popup stands at the canvas centre above everything, takes every touch
// while it is up and, when asked, keeps the banner advert hidden meanwhile.
#include "game/ui/layer.h"

#include <functional>
#include <optional>

namespace G {

inline constexpr int POPUP_PRIORITY = 1000000;
inline constexpr int POPUP_ZORDER = 1000000;

using PopupCreator = std::function<LayerPtr(std::function<void()> close)>;

// Calls create with the close function and presents what it returns in parent. Without
// hideBanner the banner is hidden when one is showing now. Returns the popup (nullptr when
// create made none).
LayerPtr showPopup(const PopupCreator& create, Layer& parent,
                   std::optional<bool> hideBanner = std::nullopt);
// The same; a null parent shows nothing.
LayerPtr showPopup(const PopupCreator& create, Layer* parent,
                   std::optional<bool> hideBanner = std::nullopt);

} // namespace G
