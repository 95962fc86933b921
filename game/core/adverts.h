#pragma once
// The advertising service: banner, interstitials, the news blast, and events by name
// ("interstitialDidShow", "interstitialDidDismiss", "newsblastDidShow", ...). Events reach the
// callback on the game thread.
#include <functional>
#include <optional>
#include <string>

namespace G {

class AdvertService {
public:
    using EventCallback = std::function<void(const std::string& event, const std::string& info)>;
    virtual ~AdvertService() = default;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual bool isBannerShowing() const = 0;
    virtual void showInterstitial() = 0;
    virtual void showCrossPromotionInterstitial() = 0;
    virtual void showNewsBlast() = 0;
    virtual void preloadAll() = 0;
    // Ids of the ordinary adverts (banner, interstitial) and of the cross-promotion; an id
    // the configuration does not give stays absent.
    virtual void configure(const std::optional<std::string>& bannerId,
                           const std::optional<std::string>& interstitialId) = 0;
    virtual void configureCrossPromotion(const std::optional<std::string>& interstitialId) = 0;
    virtual void setBannerPosition(int position) = 0;
    virtual void setEventCallback(EventCallback callback) = 0;
    // Advances the service's own clock by dt seconds; it keeps running while the game is
    // paused behind an advert.
    virtual void update(float dt) { (void)dt; }
};

} // namespace G
