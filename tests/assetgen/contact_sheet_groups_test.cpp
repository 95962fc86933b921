// The review sheets show every picture under the scene it belongs to.
#include "contact_sheet.hpp"

#include <gtest/gtest.h>

namespace assetgen::test {
namespace {

// Runs contactSheetGroup over a table of sample asset names and compares each answer with the
// sheet heading expected for it. The samples cover near neighbours on purpose: a face picture
// under model/car3 belongs to that car's own group, while a tin under model/car2/spa goes to a
// group shared by every car.
TEST(ContactSheet, GroupsEachPictureUnderItsScene) {
    const struct {
        const char* picture;
        const char* group;
    } cases[] = {
        {"home/play.png", "Home"},
        {"characters/role/roles.png", "Car selection"},
        {"characters/scene/2a.png", "Scene selection"},
        {"menu/loadingbg/i4.png", "Loading screens"},
        {"model/car3/laugh1.png", "Spa: car 3"},
        {"model/car2/spa/tin/1.png", "Spa: dirt, leaves, tins and flat tyres of every car"},
        {"spa/storyboard/1.png", "Spa: story, mud splash and progress bar"},
        {"spa/toolbox/7a.png", "Spa: toolboxes, tools and tips"},
        {"model/car4/dressup/hat/2.png", "Dress-up: pieces on every car"},
        {"backgrounds/dress up-1-1.png", "Dress-up: panel and icons"},
        {"menu/close.png", "Menus and popups"},
        {"dot-large.png", "Particles and shared pictures"},
    };
    // Naming the picture in the message tells which row failed, since all rows share one
    // expectation.
    for (const auto& c : cases) {
        EXPECT_EQ(contactSheetGroup(c.picture), c.group) << c.picture;
    }
}

} // namespace
} // namespace assetgen::test
