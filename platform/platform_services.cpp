#include "game/core/platform_services.h"

#include "engine/director.h"
#include "game/core/app_state.h"
#include "game/core/services.h"
#include "game/core/utils.h"
#include "platform/analytics_log.h"
#include "platform/desktop_bridge.h"
#include "platform/pictures_folder.h"
#include "platform/simulated_adverts.h"

namespace G {

namespace {

// The game appends "&format=json": the address must already hold a query.
std::string withQuery(const std::string& url) {
    return url.find('?') == std::string::npos ? url + "?" : url;
}

// The more-games address: the run's setting, else the configuration's "more games url" once
// it has been read, else none.
std::string catalogueAddress(const RunSettings& s) {
    if (!s.moreGamesURL.empty())
        return withQuery(s.moreGamesURL);
    if (appConfig)
        if (auto url = appConfig->string("more games url"); url && !url->empty())
            return withQuery(*url);
    return {};
}

// The run's own album folder when it has one, else the desktop's pictures folder's.
std::string albumFolder(const RunSettings& s) {
    if (!s.albumDir.empty())
        return s.albumDir;
    const std::string pictures = platform::userPicturesDir();
    return pictures.empty() ? "" : pictures + "/Bubbly Wheels";
}

} // namespace

void installPlatformServices(const RunSettings& settings) {
    Utils::setBackend(
        std::make_shared<platform::DesktopBridge>([settings] { return catalogueAddress(settings); },
                                                  albumFolder(settings), settings.opensAddresses));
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
