// Who shows the turn picture: a phone or tablet held upright does, unless the run says not;
// a desktop window taller than wide plays letterboxed unless the run asks for the picture.
#include "game/core/run_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(TurnPictureSetting, UprightDevicesShowItAndTheRunMayChooseOtherwise) {
    using G::Flavour;
    struct Case {
        Flavour flavour;
        bool upright;
        std::optional<bool> setting;
        bool shows;
    };
    const Case cases[] = {
        {Flavour::IOS, true, std::nullopt, true},
        {Flavour::Android, true, std::nullopt, true},
        {Flavour::Desktop, true, std::nullopt, false},
        {Flavour::IOS, false, std::nullopt, false},
        {Flavour::IOS, true, false, false},
        {Flavour::Desktop, true, true, true}, // a browser on a phone
        {Flavour::Desktop, false, true, false},
    };
    for (const Case& c : cases) {
        G::RunSettings s;
        s.flavour = c.flavour;
        s.upright = c.upright;
        s.turnPictureWhenUpright = c.setting;
        EXPECT_EQ(G::showsTurnPicture(s), c.shows)
            << G::flavourName(c.flavour) << " upright " << c.upright << " setting "
            << (c.setting ? int(*c.setting) : -1);
    }
}

} // namespace
