// The more-games popup on every device class, measured where it is drawn: the list sits
// centred on the popup's background, and its top entry shows whole, icon and name, inside the
// list's window and the screen.
#include "engine/drawables.h"
#include "game/autoplay/screen_tour.h"
#include "game/menus/config_popup_more_games.h"
#include "game/menus/config_sidebar.h"
#include "game/menus/more_games_data.h"
#include "game/ui/popup.h"
#include "tests/scenes/flow_helpers.h"
#include "tests/support/device_frames.h"
#include "tests/support/screen_geometry.h"

#include <gtest/gtest.h>

namespace {

class MoreGamesPopupPlacement : public testing::TestWithParam<bwtest::DeviceFrame> {
protected:
    bwtest::GameHarness game{{.flavour = GetParam().flavour, .frame = GetParam().pixels}};

    // The popup over a bare screen, listing the tour's catalogue, once it has come in.
    LayerPtr openPopup() {
        root_ = game.runBareScene();
        autoplay::useTourCatalogue();
        auto popup = G::showPopup(
            [](std::function<void()> close) {
                return config_popup::createMoreGames(close, G::moreGamesData);
            },
            *root_, false);
        game.step(0.3f);
        return popup;
    }

private:
    std::shared_ptr<Layer> root_;
};

TEST_P(MoreGamesPopupPlacement, ListSitsCentredOnThePopupAndItsTopEntryShowsWhole) {
    const LayerPtr popup = openPopup();

    eng::Node* background = popup->getChildByTag(1);
    ASSERT_NE(background, nullptr);
    Sidebar* list = nullptr;
    for (const auto& child : background->getChildren())
        if (auto* s = dynamic_cast<Sidebar*>(child.get()))
            list = s;
    ASSERT_NE(list, nullptr);
    const eng::Rect panel = bwtest::screenBox(*background), window = bwtest::screenBox(*list);
    EXPECT_NEAR(window.getMidX(), panel.getMidX(), 1);
    EXPECT_NEAR(window.getMidY(), panel.getMidY(), 1);
    EXPECT_TRUE(bwtest::liesInside(window, panel));
    EXPECT_TRUE(bwtest::liesInside(window, bwtest::visibleArea()));

    // The first app is the top entry: its icon and its name show inside the window.
    eng::Node* top = list->container->getChildByTag(1);
    ASSERT_NE(top, nullptr);
    int parts = 0;
    for (const auto& part : top->getChildren()) {
        const bool label = dynamic_cast<eng::Label*>(part.get()) != nullptr;
        const bool picture = dynamic_cast<eng::Sprite*>(part.get()) != nullptr;
        if (!label && !picture)
            continue;
        ++parts;
        EXPECT_TRUE(bwtest::liesInside(bwtest::screenBox(*part), window))
            << (label ? "name" : "picture") << " of the top entry lies outside the list";
    }
    EXPECT_GE(parts, 3) << "entry picture, icon and name";
}

// The frame drawn over each app's icon has rounded corners: the square icon stands inside the
// largest square the frame's rounded opening holds (its corners 17.5 of the frame's 120 from
// each side), or its corners poke out past the frame.
TEST_P(MoreGamesPopupPlacement, EveryIconStandsInsideItsRoundedFrame) {
    const LayerPtr popup = openPopup();
    Sidebar* list = nullptr;
    for (const auto& child : popup->getChildByTag(1)->getChildren())
        if (auto* s = dynamic_cast<Sidebar*>(child.get()))
            list = s;
    ASSERT_NE(list, nullptr);
    int entries = 0;
    for (const auto& entry : list->container->getChildren()) {
        const eng::Node *icon = nullptr, *frame = nullptr;
        for (const auto& part : entry->getChildren())
            if (dynamic_cast<eng::Sprite*>(part.get()))
                (part->getLocalZOrder() == 1 ? icon : frame) = part.get();
        if (!icon || !frame)
            continue;
        ++entries;
        const eng::Rect outer = bwtest::screenBox(*frame);
        const float inset = outer.size.width * 17.5f / 120;
        const eng::Rect opening{outer.getMinX() + inset, outer.getMinY() + inset,
                                outer.size.width - 2 * inset, outer.size.height - 2 * inset};
        EXPECT_TRUE(bwtest::liesInside(bwtest::screenBox(*icon), opening))
            << "icon " << bwtest::describe(bwtest::screenBox(*icon)) << " in frame "
            << bwtest::describe(outer);
    }
    EXPECT_GE(entries, 3);
}

INSTANTIATE_TEST_SUITE_P(Devices, MoreGamesPopupPlacement,
                         testing::ValuesIn(bwtest::placementFrames()), bwtest::deviceFrameName);

} // namespace
