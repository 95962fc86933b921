// Every screen of the screen tour, on every flavour and device class and on the frames a
// player may choose, measured where it is drawn: what a child must see and touch is inside the
// screen, clear of the banner and of other targets, popups dim and block the whole screen.
#include "game/app/command_line.h"
#include "game/autoplay/screen_tour.h"
#include "game/core/run_settings.h"
#include "platform/simulated_adverts.h"
#include "tests/support/device_frames.h"
#include "tests/support/game_harness.h"
#include "tests/support/screen_geometry.h"
#include "tests/support/spa_geometry.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class ScreenGeometry : public testing::TestWithParam<bwtest::DeviceFrame> {};

TEST_P(ScreenGeometry, EveryScreenIsPlacedRight) {
    const bwtest::DeviceFrame& f = GetParam();
    std::shared_ptr<G::AdvertService> adverts;
    if (f.flavour != G::Flavour::Desktop)
        adverts = std::make_shared<platform::SimulatedAdverts>(false);
    // The frame the program runs the game at: a portrait one is turned on its side.
    bwtest::GameHarness game({.flavour = f.flavour,
                              .frame = G::landscapeFrame(f.pixels),
                              .advertService = adverts,
                              .settings = [&](G::RunSettings& s) { s.safeArea = f.safeArea; }});
    ASSERT_TRUE(game.startedOk());
    autoplay::useTourCatalogue();
    std::ostringstream faults;
    int looked = 0;
    autoplay::TourRunner tour(autoplay::screenTour(), [&](const autoplay::TourStop& stop) {
        ++looked;
        for (const std::string& fault : bwtest::placementFaults())
            faults << stop.name << ": " << fault << "\n";
        for (const std::string& fault : bwtest::spaPlacementFaults())
            faults << stop.name << ": " << fault << "\n";
    });
    ASSERT_TRUE(game.stepUntil(
        [&] {
            tour.frame();
            return tour.finished();
        },
        300));
    EXPECT_GT(looked, 20);
    EXPECT_EQ(faults.str(), "");
}

INSTANTIATE_TEST_SUITE_P(AllDevices, ScreenGeometry, testing::ValuesIn(bwtest::everyDeviceFrame()),
                         bwtest::deviceFrameName);

} // namespace
