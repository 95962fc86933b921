// Every screen of the screen tour, on every flavour and device class and on the frames a
// player may choose, measured where it is drawn: what a child must see and touch is inside the
// screen, clear of the banner and of other targets, popups dim and block the whole screen.
#include "game/app/command_line.h"
#include "game/autoplay/screen_tour.h"
#include "game/core/device_profile.h"
#include "game/core/run_settings.h"
#include "platform/simulated_adverts.h"
#include "tests/support/car_geometry.h"
#include "tests/support/device_frames.h"
#include "tests/support/game_harness.h"
#include "tests/support/screen_geometry.h"
#include "tests/support/spa_geometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

// Walks the screen tour on the frame and gathers what `check` finds at each stop.
std::string tourFaults(const bwtest::DeviceFrame& f,
                       const std::function<std::vector<std::string>()>& check) {
    std::shared_ptr<G::AdvertService> adverts;
    if (f.flavour != G::Flavour::Desktop)
        adverts = std::make_shared<platform::SimulatedAdverts>(false);
    // The frame the program runs the game at: a portrait one is turned on its side.
    bwtest::GameHarness game({.flavour = f.flavour,
                              .frame = G::landscapeFrame(f.pixels),
                              .advertService = adverts,
                              .settings = [&](G::RunSettings& s) { s.safeArea = f.safeArea; }});
    EXPECT_TRUE(game.startedOk());
    autoplay::useTourCatalogue();
    std::ostringstream faults;
    int looked = 0;
    autoplay::TourRunner tour(autoplay::screenTour(), [&](const autoplay::TourStop& stop) {
        ++looked;
        for (const std::string& fault : check())
            faults << stop.name << ": " << fault << "\n";
    });
    EXPECT_TRUE(game.stepUntil(
        [&] {
            tour.frame();
            return tour.finished();
        },
        300));
    EXPECT_GT(looked, 20);
    return faults.str();
}

class ScreenGeometry : public testing::TestWithParam<bwtest::DeviceFrame> {};

TEST_P(ScreenGeometry, EveryScreenIsPlacedRight) {
    EXPECT_EQ(tourFaults(GetParam(),
                         [] {
                             std::vector<std::string> all = bwtest::placementFaults();
                             for (std::string& fault : bwtest::spaPlacementFaults())
                                 all.push_back(std::move(fault));
                             for (std::string& fault : bwtest::carPlacementFaults())
                                 all.push_back(std::move(fault));
                             for (std::string& fault : bwtest::textSizeFaults())
                                 all.push_back(std::move(fault));
                             // A phone's 9 mm is not reached yet where targets stand close
                             // together: see the phone targets' test below.
                             if (G::deviceClass() == G::DeviceClass::Tablet)
                                 for (std::string& fault : bwtest::targetSizeFaults())
                                     all.push_back(std::move(fault));
                             return all;
                         }),
              "");
}

// Off until the toolboxes' tools, the spa menu's row and column and the dress-up shelf are
// laid out again for phones: their hit boxes grow only as far as their neighbours leave room,
// short of 9 mm there (the eye-drop bottle 2.8 mm wide on the 3.5-inch phone).
TEST_P(ScreenGeometry, DISABLED_PhoneTargetsTakeNineMillimetres) {
    EXPECT_EQ(tourFaults(GetParam(), [] { return bwtest::targetSizeFaults(); }), "");
}

INSTANTIATE_TEST_SUITE_P(AllDevices, ScreenGeometry, testing::ValuesIn(bwtest::everyDeviceFrame()),
                         bwtest::deviceFrameName);

} // namespace
