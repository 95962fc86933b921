/*
 * Checks where the catalogue address comes from: the run's setting wins, then the configuration,
 * then nothing.
 */
#include "game/app/startup.h"
#include "game/core/app_state.h"
#include "game/core/config_csv.h"
#include "game/core/platform_services.h"
#include "game/core/utils.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformServices, CatalogueAddressComesFromTheSettingThenTheConfiguration) {
    struct Case {
        std::string setting, configured, expected;
    };
    const Case cases[] = {
        {"http://cli.test/apps?a=1", "http://csv.test/apps?b=2", "http://cli.test/apps?a=1"},
        {"", "http://csv.test/apps?b=2", "http://csv.test/apps?b=2"},
        {"", "http://csv.test/apps", "http://csv.test/apps?"}, // given a query to extend
        {"", "", ""}, // none configured: no catalogue is asked for
    };
    for (const auto& c : cases) {
        // Start-up is turned off so that the test installs the services itself, with the setting
        // of the case.
        bwtest::GameHarness game({.flavour = G::Flavour::IOS, .startUp = false});
        G::RunSettings settings;
        settings.flavour = G::Flavour::IOS;
        settings.moreGamesURL = c.setting;
        G::installPlatformServices(settings);
        // The configuration arrives after the services are installed, so the address has to be
        // worked out when it is asked for, not at installation.
        if (!c.configured.empty())
            G::appConfig =
                ConfigCSV::createFromText("key,value\nmore games url," + c.configured, "app.csv");
        EXPECT_EQ(Utils::moreGamesURL(), c.expected);
        // Undone before the next case installs its own.
        G::removePlatformServices();
    }
}

} // namespace
