// The panels over the salon: the mud splash, the slide-in story board and the item pickers.
#include "game/content/config_spa.h"

#include "engine/director.h"
#include "game/core/device_profile.h"
#include "tests/content/content_fixture.h"

#include <string>

namespace {

class SpaPanels : public contenttest::ContentFixture {
protected:
    // The panel (a layer) presented at that z-order, if one is up.
    Layer* childAtZ(int z) const {
        for (const auto& c : root->getChildren())
            if (auto* layer = dynamic_cast<Layer*>(c.get()); layer && c->getLocalZOrder() == z)
                return layer;
        return nullptr;
    }
    // The close button of the panel that is up.
    eng::Vec2 closeButtonOf(int tag) const {
        eng::Node* panel = childAtZ(100000);
        eng::Node* button = panel->getChildByTag(tag);
        return panel->convertToWorldSpace(button->getPosition());
    }
};

TEST_F(SpaPanels, TheMudStaysWithoutACallbackAndGoesAfterEightSecondsWithOne) {
    config_spa::createStartPageMud(root.get());
    step(10);
    EXPECT_NE(childAtZ(100000), nullptr);
    root->removeAllChildren();

    int called = 0;
    config_spa::createStartPageMud(root.get(), [&] { ++called; });
    step(2.85f);
    EXPECT_EQ(called, 0);
    step(0.1f);
    EXPECT_EQ(called, 1);
    step(5.6f);
    EXPECT_EQ(childAtZ(100000), nullptr);
    config_spa::createStartPageMud(nullptr, [&] { ++called; });
}

// The splats are whole-screen pictures: once the mud has gone, the cache lets them go too.
TEST_F(SpaPanels, TheSplatsPicturesGoWithTheMud) {
    eng::TextureCache& cache = eng::Director::getInstance().getTextureCache();
    const auto held = [&] {
        int count = 0;
        for (int i = 1; i <= 3; ++i)
            count +=
                cache.getTextureForKey("spa/start page mud/" + std::to_string(i) + ".png") ? 1 : 0;
        return count;
    };
    config_spa::createStartPageMud(root.get(), [] {});
    step(1);
    EXPECT_EQ(held(), 3);
    step(7.6f);
    EXPECT_EQ(childAtZ(100000), nullptr);
    EXPECT_EQ(held(), 0);
}

TEST_F(SpaPanels, AStoryBoardClosedByThePlayerIsNotClosedAgainByItsTimer) {
    harness->adverts().bannerShowing = true;
    config_spa::showStory(root.get());
    EXPECT_NE(root->getChildByTag(config_spa::DARK_LAYER_TAG), nullptr);
    step(2);
    tap(closeButtonOf(10000));
    // The click comes with the press bounce, then 1.5 s of slide and 0.1 s.
    step(1.9f);
    EXPECT_EQ(childAtZ(100000), nullptr);
    EXPECT_EQ(root->getChildByTag(config_spa::DARK_LAYER_TAG), nullptr);
    step(6);
    EXPECT_EQ(harness->adverts().count("showBanner"), 1u);
}

// The board's picture is as large as the screen: it goes with the board, whether the player
// closed it or its timer did.
TEST_F(SpaPanels, TheStoryBoardsPictureGoesWithTheBoard) {
    eng::TextureCache& cache = eng::Director::getInstance().getTextureCache();
    for (const bool tapped : {true, false}) {
        SCOPED_TRACE(tapped ? "closed by the player" : "closed by its timer");
        config_spa::showStory(root.get(), "spa/storyboard/2.png");
        step(2);
        EXPECT_NE(cache.getTextureForKey("spa/storyboard/2.png"), nullptr);
        if (tapped)
            tap(closeButtonOf(10000));
        step(tapped ? 1.9f : 5.7f);
        EXPECT_EQ(childAtZ(100000), nullptr);
        EXPECT_EQ(cache.getTextureForKey("spa/storyboard/2.png"), nullptr);
    }
}

TEST_F(SpaPanels, AStoryBoardClosedJustBeforeItsTimerGoesAwayOnce) {
    config_spa::showStory(root.get());
    step(5.5f);
    tap(closeButtonOf(10000));
    step(3);
    EXPECT_EQ(childAtZ(100000), nullptr);
    EXPECT_EQ(harness->adverts().count("showBanner"), 1u);
}

TEST_F(SpaPanels, WhileTheStoryIsUpOnlyTheDarkLayerTakesOtherTouches) {
    bool tapped = false;
    auto behind = Layer::create();
    behind->tapHandler = [&](Layer&) { tapped = true; };
    root->addChild(behind);
    root->addToTouchResponders(behind);
    config_spa::showStory(root.get());
    step(2);
    tap({5, 5});
    EXPECT_FALSE(tapped);
}

TEST_F(SpaPanels, ClosingTheShowerCapPickerReportsItemOneThePajamaPickerNothing) {
    struct Case {
        LayerPtr (*make)(config_spa::CloseFunction, config_spa::PickCallback);
        std::vector<int> picked;
    };
    for (const Case& c :
         {Case{config_spa::createShowerCap, {1}}, Case{config_spa::createPajamas, {}}}) {
        std::vector<int> picked;
        const auto maker = c.make;
        config_spa::showMove(
            [&, maker](config_spa::CloseFunction close) {
                return maker(close, [&](int item) { picked.push_back(item); });
            },
            root.get(), false, true);
        step(2);
        tap(closeButtonOf(100));
        step(2);
        EXPECT_EQ(picked, c.picked);
        EXPECT_EQ(childAtZ(100000), nullptr);
    }
}

TEST_F(SpaPanels, AnItemButtonIgnoresASecondPressWithinTwoSeconds) {
    std::vector<int> picked;
    config_spa::showMove(
        [&](config_spa::CloseFunction) {
            // Its close is left out, so the panel stays up for a second press.
            return config_spa::createPajamas([] {}, [&](int item) { picked.push_back(item); });
        },
        root.get(), false, false);
    step(2);
    const eng::Vec2 item = closeButtonOf(1003);
    tap(item);
    step(0.5f);
    tap(item);
    step(0.5f);
    EXPECT_EQ(picked, std::vector<int>{3});
    step(1.5f);
    tap(item);
    step(0.5f);
    EXPECT_EQ(picked, (std::vector<int>{3, 3}));
}

} // namespace
