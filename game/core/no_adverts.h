#pragma once
// An advertising service that shows nothing: what the game has before a service is installed,
// and the base of services that show only some of it.
#include "game/core/adverts.h"

namespace G {

class NoAdverts : public AdvertService {
public:
    void showBanner() override {}
    void hideBanner() override {}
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
