/*
 * Imitates an advertising network inside the game: a yellow strip serves as the banner and a modal
 * card as the full-screen advert. The banner appears at once, while a card request only fills a
 * pending slot; update() has to run every frame to count down the delay, present the card and
 * later time it out. At most one card is pending or up at a time, and its outcome leaves through
 * the event callback by name. The strip belongs to the scene and is only watched from here through
 * a weak pointer.
 */
#include "platform/simulated_adverts.h"

#include "engine/director.h"
#include "game/core/game_log.h"

namespace platform {

// The tap handler captures this, so it is cleared before closing: a card that outlives the service
// must not call back into it. No dismissal event is sent.
SimulatedAdverts::~SimulatedAdverts() {
    if (card_) {
        card_->onTapOutside = nullptr;
        card_->close();
    }
}

void SimulatedAdverts::configure(const std::optional<std::string>& bannerId,
                                 const std::optional<std::string>& interstitialId) {
    gameLog("adverts: banner id %s, interstitial id %s", bannerId ? bannerId->c_str() : "(none)",
            interstitialId ? interstitialId->c_str() : "(none)");
}

void SimulatedAdverts::configureCrossPromotion(const std::optional<std::string>& id) {
    gameLog("adverts: cross-promotion id %s", id ? id->c_str() : "(none)");
}

namespace {

// The banner lives in the running scene's root layer, so the scene keeps its one child.
eng::Node* rootLayer() {
    auto* scene = eng::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildrenCount() == 0)
        return nullptr;
    return scene->getChildren().front().get();
}

} // namespace

void SimulatedAdverts::showBanner() {
    if (failing_)
        return;
    eng::Node* root = rootLayer();
    if (!root)
        return;
    // A strip left in an earlier scene has another parent or has expired, so a new one is built
    // for the current root. A reused strip keeps the place it was created with, even if
    // bannerPosition_ has changed since.
    if (auto banner = banner_.lock(); banner && banner->getParent() == root) {
        banner->setVisible(true);
        return;
    }
    auto& director = eng::Director::getInstance();
    const eng::Size visible = director.getVisibleSize();
    // A 320 x 50 point banner is 100 units tall on every device class; the screens keep that
    // band at the top free for it.
    const float height = BANNER_HEIGHT;
    auto strip = eng::LayerColor::create({250, 200, 40, 255}, visible.width, height);
    // Position 0 is the top of the screen; the root layer sits at the scene's origin.
    const eng::Vec2 origin = director.getVisibleOrigin();
    strip->setPosition(origin.x,
                       bannerPosition_ == 0 ? origin.y + visible.height - height : origin.y);
    auto label = eng::Label::create("Advert", "Helvetica", height * 0.5f);
    label->setColor({90, 60, 0});
    label->setPosition(visible.width / 2, height / 2);
    strip->addChild(label);
    root->addChild(strip, 1999999999, BANNER_TAG);
    banner_ = strip->weak();
}

void SimulatedAdverts::hideBanner() {
    if (auto banner = banner_.lock())
        banner->setVisible(false);
}

bool SimulatedAdverts::isBannerShowing() const {
    auto banner = banner_.lock();
    return banner && banner->isVisible() && banner->getParent() &&
           banner->getParent() == rootLayer();
}

void SimulatedAdverts::showCard(Card kind, const std::string& title) {
    // Requests are not queued: one made while a card is pending or up is dropped without an event.
    if (failing_ || card_ || pending_)
        return;
    pending_ = kind;
    pendingTitle_ = title;
    pendingLeft_ = SHOW_DELAY;
}

void SimulatedAdverts::emit(const std::string& event) {
    if (callback_)
        callback_(event, {});
}

void SimulatedAdverts::update(float dt) {
    if (pending_) {
        pendingLeft_ -= dt;
        if (pendingLeft_ <= 0) {
            const Card kind = *pending_;
            pending_.reset();
            auto card =
                ModalCard::create({}, kind == Card::NewsBlast ? eng::Color4B{90, 170, 255, 255}
                                                              : eng::Color4B{255, 140, 60, 255});
            const eng::Size size = card->panel().getContentSize();
            card->addText(pendingTitle_, 60, {size.width / 2, size.height * 0.6f},
                          size.width * 0.8f);
            card->addText("tap to close", 26, {size.width / 2, size.height * 0.3f},
                          size.width * 0.8f);
            card->onTapOutside = [this] { closeCard(true); };
            // When the card cannot be presented, the request ends here with no event and card_
            // stays empty.
            if (card->present()) {
                card_ = card;
                cardKind_ = kind;
                cardLeft_ = CARD_SECONDS;
                emit(kind == Card::NewsBlast ? "newsblastDidShow" : "interstitialDidShow");
            }
        }
    }
    // A card presented above already loses this frame's dt from its 3 seconds.
    if (card_) {
        cardLeft_ -= dt;
        if (cardLeft_ <= 0) {
            card_->close();
            closeCard(false);
        }
    }
}

// The card has gone (tapped away, or timed out and taken down).
void SimulatedAdverts::closeCard(bool tapped) {
    // Cleared before the event goes out, so a callback that asks for another card is not refused
    // by showCard().
    card_.reset();
    if (cardKind_ == Card::NewsBlast)
        emit(tapped ? "newsblastDidClickOK" : "newsblastDidClickCancel");
    else
        emit("interstitialDidDismiss");
}

} // namespace platform
