#include "game/app/platform_services.h"

#include "engine/director.h"
#include "game/app/services.h"
#include "game/app/utils.h"
#include "platform/analytics_log.h"
#include "platform/desktop_bridge.h"
#include "platform/simulated_adverts.h"

namespace G {

namespace {

// The catalogue address when the run names none; it already holds a query, the game appends
// "&format=json".
std::string catalogueAddress(const RunSettings& s) {
    if (!s.moreGamesURL.empty())
        // The game appends "&format=json": the address must already hold a query.
        return s.moreGamesURL.find('?') == std::string::npos ? s.moreGamesURL + "?"
                                                             : s.moreGamesURL;
    return std::string("https://games.bubblywheels.example/catalogue?app=bubblywheels&platform=") +
           flavourName(s.flavour);
}

} // namespace

void installPlatformServices(const RunSettings& settings) {
    Utils::setBackend(std::make_shared<platform::DesktopBridge>(
        catalogueAddress(settings), platform::DesktopBridge::defaultPicturesDir()));
    if (settings.flavour != Flavour::Desktop)
        setAdverts(std::make_shared<platform::SimulatedAdverts>(settings.advertsFail));
    setAnalytics(std::make_shared<platform::AnalyticsLog>(
        eng::Director::getInstance().getFileUtils().getWritablePath() + "analytics.jsonl"));
}

void removePlatformServices() {
    Utils::setBackend(nullptr);
    setAdverts(nullptr);
    setAnalytics(nullptr);
}

} // namespace G
