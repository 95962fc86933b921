#pragma once
// The desktop player has no advertising service: the banner is a red bar across the top of
// the canvas so the layout can be judged, and nothing else shows.
#include "game/app/adverts.h"

namespace G {

inline constexpr int PLACEHOLDER_BANNER_TAG = 99999;

class PlaceholderAdverts : public AdvertService {
public:
    void showBanner() override;
    void hideBanner() override;
    bool isBannerShowing() const override { return false; }
    void showInterstitial() override {}
    void showCrossPromotionInterstitial() override {}
    void showNewsBlast() override {}
    void preloadAll() override {}
    void configure(const std::optional<std::string>&, const std::optional<std::string>&) override {}
    void configureCrossPromotion(const std::optional<std::string>&) override {}
    void setBannerPosition(int) override {}
    void setEventCallback(EventCallback) override {}
};

} // namespace G
