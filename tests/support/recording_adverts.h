/*
 * Stands in for the advertising service and writes each call it gets into one list of text lines,
 * in the order they came, arguments included. A test reads that list through count() and called(),
 * sets or reads the banner flag directly, and uses fire() to send events back through the callback
 * the game registered.
 */
#pragma once
// An advertising service for tests: remembers every call, answers whether a banner shows
// from its own flag, and lets the test fire advert events.
#include "game/core/adverts.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace bwtest {

class RecordingAdverts : public G::AdvertService {
public:
    std::vector<std::string> calls; // "showBanner", "configure banner-1 inter-1", ...
    bool bannerShowing = false;
    EventCallback callback;
    int bannerPosition = -1;

    // The flag follows the calls, but a test may also set it by itself, for example to act out a
    // banner that did not come.
    void showBanner() override { record("showBanner"), bannerShowing = true; }
    void hideBanner() override { record("hideBanner"), bannerShowing = false; }
    bool isBannerShowing() const override { return bannerShowing; }
    void showInterstitial() override { record("showInterstitial"); }
    void showCrossPromotionInterstitial() override { record("showCrossPromotionInterstitial"); }
    void showNewsBlast() override { record("showNewsBlast"); }
    void preloadAll() override { record("preloadAll"); }
    void configure(const std::optional<std::string>& banner,
                   const std::optional<std::string>& interstitial) override {
        // An absent id is written as (none): banner b1 without an interstitial gives "configure b1
        // (none)".
        record("configure " + banner.value_or("(none)") + " " + interstitial.value_or("(none)"));
    }
    void configureCrossPromotion(const std::optional<std::string>& id) override {
        record("configureCrossPromotion " + id.value_or("(none)"));
    }
    void setBannerPosition(int position) override {
        bannerPosition = position;
        record("setBannerPosition " + std::to_string(position));
    }
    void setEventCallback(EventCallback cb) override {
        callback = std::move(cb);
        record("setEventCallback");
    }

    // As the service would report it.
    void fire(const std::string& event) {
        // Before a callback is set, an event is dropped without a trace.
        if (callback)
            callback(event, {});
    }
    // Compares whole lines, so a call with arguments must be given with them.
    size_t count(const std::string& call) const {
        return size_t(std::count(calls.begin(), calls.end(), call));
    }
    bool called(const std::string& prefix) const {
        // Matches the start of a line, so "configure" also finds "configureCrossPromotion ..."
        // lines; add the space to tell them apart.
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    }

private:
    void record(std::string_view call) { calls.emplace_back(call); }
};

} // namespace bwtest
