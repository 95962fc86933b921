#pragma once
// The desktop player has no advertising service: the banner is a red bar across the top of
// the canvas so the layout can be judged, and nothing else shows.
#include "game/core/no_adverts.h"

namespace G {

inline constexpr int PLACEHOLDER_BANNER_TAG = 99999;

class PlaceholderAdverts : public NoAdverts {
public:
    void showBanner() override;
    void hideBanner() override;
};

} // namespace G
