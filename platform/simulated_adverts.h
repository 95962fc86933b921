#pragma once
// A stand-in advertising service for the iOS and Android flavours on this machine, so every
// advert path of the game runs: the banner is a strip across the top of the screen, an
// interstitial or the news blast is a full-screen card that closes after a few seconds or on a
// tap, and events are reported by name. With `failing` nothing ever shows and no event comes.
#include "game/core/adverts.h"
#include "platform/modal_card.h"

#include <deque>

namespace platform {

class SimulatedAdverts : public G::AdvertService {
public:
    explicit SimulatedAdverts(bool failing) : failing_(failing) {}
    // A card still up goes with the service.
    ~SimulatedAdverts() override;
    void showBanner() override;
    void hideBanner() override;
    bool isBannerShowing() const override;
    void showInterstitial() override { showCard(Card::Interstitial, "Advert"); }
    void showCrossPromotionInterstitial() override {
        showCard(Card::Interstitial, "More games from us");
    }
    void showNewsBlast() override { showCard(Card::NewsBlast, "News"); }
    void preloadAll() override { preloaded_ = true; }
    void configure(const std::optional<std::string>& bannerId,
                   const std::optional<std::string>& interstitialId) override;
    void configureCrossPromotion(const std::optional<std::string>& interstitialId) override;
    void setBannerPosition(int position) override { bannerPosition_ = position; }
    void setEventCallback(EventCallback callback) override { callback_ = std::move(callback); }
    void update(float dt) override;

    static constexpr int BANNER_TAG = 99998;
    static constexpr float BANNER_HEIGHT = 100;
    static constexpr float CARD_SECONDS = 3;
    static constexpr float SHOW_DELAY = 0.3f; // the time an advert takes to come

private:
    enum class Card { Interstitial, NewsBlast };
    void showCard(Card kind, const std::string& title);
    void emit(const std::string& event);
    void closeCard(bool tapped);

    bool failing_;
    bool preloaded_ = false;
    int bannerPosition_ = 0;
    EventCallback callback_;
    std::weak_ptr<eng::Node> banner_;
    // The card waiting to come, and the one up.
    std::optional<Card> pending_;
    std::string pendingTitle_;
    float pendingLeft_ = 0;
    std::shared_ptr<ModalCard> card_;
    Card cardKind_ = Card::Interstitial;
    float cardLeft_ = 0;
};

} // namespace platform
