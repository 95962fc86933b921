/*
 * Holds the run's advert and analytics services in two slots that are never empty, and drives the
 * per-frame work. A setter replaces what its slot holds, and the accessors read the slot anew at
 * each call.
 */
#include "game/core/services.h"

#include "game/core/main_thread_queue.h"
#include "game/core/no_adverts.h"
#include "game/core/voice_director.h"

namespace G {

namespace {

class NoAnalytics : public Analytics {
public:
    void start(const std::string&) override {}
    void logEvent(const std::string&, const std::map<std::string, std::string>&) override {}
};

std::shared_ptr<AdvertService>& advertSlot() {
    static std::shared_ptr<AdvertService> slot = std::make_shared<NoAdverts>();
    return slot;
}

std::shared_ptr<Analytics>& analyticsSlot() {
    static std::shared_ptr<Analytics> slot = std::make_shared<NoAnalytics>();
    return slot;
}

} // namespace

// The reference lasts only as long as the installed service: setAdverts may destroy it, so call
// this again instead of keeping the result.
AdvertService& adverts() {
    return *advertSlot();
}

void setAdverts(std::shared_ptr<AdvertService> service) {
    advertSlot() = service ? std::move(service) : std::make_shared<NoAdverts>();
}

Analytics& analytics() {
    return *analyticsSlot();
}

void setAnalytics(std::shared_ptr<Analytics> service) {
    analyticsSlot() = service ? std::move(service) : std::make_shared<NoAnalytics>();
}

void pumpFrame(float dt) {
    // Handed-over work runs first, so a voice line it asks for can start in this same frame.
    mainThreadQueue().drain();
    voiceDirector().update();
    // Hold the service while it runs: an advert closing may replace it.
    auto service = advertSlot();
    service->update(dt);
}

} // namespace G
