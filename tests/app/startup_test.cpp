/*
 * Starts the whole game through the harness in different flavours, then checks what start-up left
 * behind: log lines, recorded calls to the advert and analytics services, and values kept in the G
 * namespace. Each test builds its own GameHarness, normally started by its constructor, and asks
 * startedOk() before reading anything else. Order is checked by position in the log, and delayed
 * work by stepping the game's clock. The last test feeds in broken configuration and follows the
 * failure into the log.
 */
#include "game/app/startup.h"
#include "game/core/app_state.h"
#include "game/core/device_profile.h"
#include "game/core/placeholder_adverts.h"
#include "game/core/services.h"
#include "game/menus/more_games_data.h"
#include "game/menus/resume_cover_art.h"
#include "game/ui/sprite_layer.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

namespace {

using bwtest::GameHarness;
using G::Flavour;

// Takes the numbers as ready-made text, so the two decimals and the comma spacing are part of what
// is compared. The blank first and last lines belong to the block too.
std::vector<std::string> geometryBlock(const char* frame, const char* visible, const char* origin,
                                       const char* canvas, const char* scale, const char* device) {
    const std::string dashes(30, '-');
    return {"",
            dashes,
            std::string("frame size: ") + frame,
            std::string("visible size: ") + visible,
            std::string("canvas origin: ") + origin,
            std::string("canvas size: ") + canvas,
            std::string("canvas scale factor: ") + scale,
            dashes,
            device,
            "is orientation landscape: true",
            ""};
}

struct GeometryCase {
    Flavour flavour;
    eng::Size frame;
    std::vector<std::string> lines;
};

TEST(StartUp, LogsTheGeometryBlockForEveryFlavourAndDevice) {
    // The scale factor is visible width over frame width: 1024 / 2048 gives 0.50. In the last case
    // the 1136 x 852 frame is taller than the 640 high canvas, and the spare 212 is split evenly,
    // which puts the origin at y = 106.
    const GeometryCase cases[] = {
        {Flavour::Desktop,
         {960, 640},
         geometryBlock("960.00, 640.00", "960.00, 640.00", "0.00, 0.00", "960.00, 640.00", "1.00",
                       "iOS device: iphone4")},
        {Flavour::IOS,
         {1136, 640},
         geometryBlock("1136.00, 640.00", "1136.00, 640.00", "0.00, 0.00", "1136.00, 640.00",
                       "1.00", "iOS device: iphone5")},
        {Flavour::IOS,
         {2048, 1536},
         geometryBlock("2048.00, 1536.00", "1024.00, 768.00", "0.00, 0.00", "1024.00, 768.00",
                       "0.50", "iOS device: ipad")},
        {Flavour::Android,
         {2048, 1536},
         geometryBlock("2048.00, 1536.00", "1024.00, 768.00", "0.00, 0.00", "1024.00, 768.00",
                       "0.50", "Android device, using ipad size graphics")},
        {Flavour::Android,
         {1136, 852},
         geometryBlock("1136.00, 852.00", "1136.00, 852.00", "0.00, 106.00", "1136.00, 640.00",
                       "1.00", "Android device, using iphone5 size graphics")},
    };
    for (const auto& c : cases) {
        GameHarness game({.flavour = c.flavour, .frame = c.frame});
        ASSERT_TRUE(game.startedOk());
        const auto& lines = game.logLines();
        // The first dashed rule is the block's second line, after the blank one, so the block
        // starts one line earlier.
        const long start = game.logIndex(std::string(30, '-')) - 1;
        ASSERT_GE(start, 0);
        // Without this check a log cut short would send the iterators below past its end.
        ASSERT_GE(lines.size(), size_t(start) + c.lines.size());
        EXPECT_EQ(std::vector<std::string>(lines.begin() + start,
                                           lines.begin() + start + long(c.lines.size())),
                  c.lines)
            << c.frame.width;
        EXPECT_NE(game.scene(), nullptr);
    }
}

TEST(StartUp, IOSReadsTheConfigurationPreloadsAndConfiguresAdverts) {
    GameHarness game({.flavour = Flavour::IOS, .frame = {960, 640}});
    ASSERT_TRUE(game.startedOk());
    EXPECT_EQ(G::AppStoreID, "123456789");
    // The configuration is read before the preloads: global (10 effects), then home.
    const long csv = game.logIndex("ConfigCSV: CSV parsed in 0.00 seconds");
    ASSERT_GE(csv, 0);
    // Both stay at -1 when their line is not found, and since csv is at least 0 the comparisons
    // below then fail.
    long global = -1, home = -1;
    // The search starts at the configuration line, so a preload logged before it is not found and
    // counts as missing.
    for (size_t i = size_t(csv); i < game.logLines().size(); ++i) {
        if (game.logLines()[i].rfind("loaded 0 images, 10 sounds and 0 musics", 0) == 0)
            global = long(i);
        // The number of images is left open here; only the sounds and the music are fixed.
        if (game.logLines()[i].find(" images, 0 sounds and 1 musics") != std::string::npos)
            home = long(i);
    }
    EXPECT_GT(global, csv);
    EXPECT_GT(home, global);
    EXPECT_FLOAT_EQ(game.audio().getMusicVolume(), 0.6f);
    // Only the set-up calls are kept, in the order they were made. The prefix "configure" also
    // lets configureCrossPromotion through.
    std::vector<std::string> setUp;
    for (const auto& call : game.adverts().calls)
        if (call.rfind("configure", 0) == 0 || call.rfind("set", 0) == 0)
            setUp.push_back(call);
    EXPECT_EQ(setUp, (std::vector<std::string>{"configure banner-1 interstitial-1",
                                               "configureCrossPromotion cross-1",
                                               "setEventCallback", "setBannerPosition 0"}));
    EXPECT_EQ(game.analytics().startedWith, (std::vector<std::string>{"test-analytics-key"}));
    // The two steps bracket the delay: nothing at 1.9 seconds, exactly one preload by 2.1.
    game.step(1.9f);
    EXPECT_EQ(game.adverts().count("preloadAll"), 0u);
    game.step(0.2f);
    EXPECT_EQ(game.adverts().count("preloadAll"), 1u);
}

TEST(StartUp, AndroidOpensNoConfigurationPassesNoIdsAndStillPreloadsAdverts) {
    // A configuration that would stop any flavour that read it.
    GameHarness game({.flavour = Flavour::Android, .appCsv = "key\n\"broken\n"});
    ASSERT_TRUE(game.startedOk());
    EXPECT_EQ(game.logCount("CSV"), 0u);
    // AppStoreID outlives a single game, so this also fails if a value from an earlier start in
    // the same process is still there.
    EXPECT_EQ(G::AppStoreID, "");
    EXPECT_TRUE(game.analytics().startedWith.empty());
    EXPECT_FALSE(game.adverts().called("configure"));
    EXPECT_TRUE(game.adverts().called("setEventCallback"));
    game.step(2.1f);
    EXPECT_EQ(game.adverts().count("preloadAll"), 1u);
}

TEST(StartUp, DesktopPlayerDrawsThePlaceholderBannerOnlyWhenAskedAndStartsNoAnalytics) {
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "--placeholder-banner" : "default");
        GameHarness game({.flavour = Flavour::Desktop,
                          .frame = {2048, 1536},
                          .settings = [asked](G::RunSettings& s) { s.placeholderBanner = asked; }});
        ASSERT_TRUE(game.startedOk());
        EXPECT_FALSE(game.adverts().called("configure"));
        EXPECT_FALSE(game.adverts().called("setEventCallback"));
        EXPECT_TRUE(game.analytics().startedWith.empty());
        // The cast gives null for any other advert service, so the placeholder must be in place
        // exactly when it was asked for.
        EXPECT_EQ(dynamic_cast<G::PlaceholderAdverts*>(&G::adverts()) != nullptr, asked);
        // When asked for, the placeholder banner is drawn across the top of the frame.
        game.runBareScene();
        // Called in both rounds: without the setting, showing a banner must leave the top of the
        // frame unpainted.
        G::adverts().showBanner();
        const eng::Image frame = game.render();
        const uint8_t* top = frame.pixel(frame.width / 2, 10);
        // The banner is recognised by a strong first channel and a weak second one. Row 200 must
        // not match in either round, which keeps the banner to a strip at the top.
        EXPECT_EQ(top[0] > 240 && top[1] < 15, asked);
        const uint8_t* below = frame.pixel(frame.width / 2, 200);
        EXPECT_FALSE(below[0] > 240 && below[1] < 15);
    }
}

TEST(StartUp, KeepsTheResumeCoverPictureAndTheCatalogue) {
    GameHarness game({.flavour = Flavour::IOS});
    ASSERT_TRUE(game.startedOk());
    // A null popBG also casts to null, so this one check covers both a missing picture and one of
    // another type.
    EXPECT_NE(dynamic_cast<SpriteLayer*>(G::popBG.get()), nullptr);
    ASSERT_TRUE(G::moreGamesData);
    EXPECT_EQ(G::moreGamesData->url, "http://catalogue.test/apps?app=bw&format=json");
    // The whole list is compared, so a second request for the same address would fail as well.
    EXPECT_EQ(game.bridge().scriptedHttp.requested,
              (std::vector<std::string>{"http://catalogue.test/apps?app=bw&format=json"}));
}

TEST(StartUp, WithoutACatalogueAddressTheGameAsksNoOne) {
    // Start-up is held back because the address has to be emptied before the game reads it.
    GameHarness game({.flavour = Flavour::Desktop, .startUp = false});
    game.bridge().catalogueURL = "";
    ASSERT_TRUE(game.startUp());
    // Ten seconds leave time for a request that is made late rather than during start-up.
    game.step(10);
    EXPECT_TRUE(game.bridge().scriptedHttp.requested.empty());
    EXPECT_EQ(game.logCount("no more-games catalogue configured"), 1u);
}

TEST(StartUp, BadConfigurationReachesTheErrorTrapNamingFileAndLine) {
    struct Case {
        std::optional<std::string> csv;
        std::string mentions;
    };
    const Case cases[] = {
        {std::nullopt, "cannot read CSV file"},
        {"key,value\nappstore id,\"12\"34\n", "at line 2: appstore id,\"12\"34"},
    };
    for (const auto& c : cases) {
        GameHarness game({.flavour = Flavour::IOS, .appCsv = c.csv});
        EXPECT_FALSE(game.startedOk());
        // Forty dashes cannot be found in the geometry block's rules of thirty, so this finds the
        // error's own rule; the message is on the line after it.
        const long dashes = game.logIndex(std::string(40, '-'));
        ASSERT_GE(dashes, 0);
        const std::string& error = game.logLines()[size_t(dashes) + 1];
        EXPECT_EQ(error.rfind("ERROR: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_NE(error.find("app.csv"), std::string::npos) << error;
        // The steps after the failing one did not run.
        EXPECT_EQ(game.logCount("loaded "), 0u);
    }
}

} // namespace
