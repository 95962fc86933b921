/*
 * Combines advert events with a countdown into one answer per tick. Events just set flags; tick
 * reads them before counting, so a finished advert wins over a timeout in the same tick. An
 * unknown kind yields an empty request, which tick reports as NoAdvert.
 */
#include "game/core/advert_wait.h"

#include "game/core/services.h"

void AdvertWait::onAdvertEvent(const std::string& event) {
    if (event == "interstitialDidShow")
        interstitialShown = true;
    else if (event == "interstitialDidDismiss")
        interstitialDismissed = true;
}

AdvertWait::Outcome AdvertWait::tick() {
    if (!requestAd)
        return Outcome::NoAdvert;
    // A dismissal without a show does not end the wait early.
    if (interstitialShown && interstitialDismissed) {
        // Reports a dismissal once; later ticks carry on with the countdown.
        interstitialDismissed = false;
        return Outcome::AdvertDone;
    }
    if (waitLeft > 0) {
        waitLeft -= 0.1;
        if (waitLeft < 0) {
            if (!m_retried) {
                m_retried = true;
                waitLeft = waitSeconds_;
                requestAd();
                return Outcome::Waiting;
            }
            waitLeft = 0;
            return Outcome::TimedOut;
        }
    }
    return Outcome::Waiting;
}

std::function<void()> advertRequestFor(const AdKind& kind) {
    if (kind == CROSSAD)
        return [] { G::adverts().showCrossPromotionInterstitial(); };
    if (kind == PLAINAD)
        return [] { G::adverts().showInterstitial(); };
    return {};
}
