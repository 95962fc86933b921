// The dress-up panel as built: its pieces on each device class, the tabs and their pause, the
// camera button's order of handler and voice.
#include "game/content/dress_bench_content.h"

#include "game/core/device_profile.h"
#include "game/ui/button_layer.h"
#include "tests/scenes/flow_helpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using bwtest::GameHarness;

// The box of a node in its parent's space, as a corner and a size.
struct Box {
    eng::Vec2 corner;
    eng::Size size;
};
// getBoundingBox already answers in the parent's space, so lists and buttons can be compared with
// plain numbers.
Box boxOf(const eng::Node& node) {
    const eng::Rect r = node.getBoundingBox();
    return {r.origin, r.size};
}

class DressPanel : public ::testing::Test {
protected:
    // The frame is a constructor argument because the game is built in the initialiser list,
    // before SetUp runs; a derived fixture can choose the screen only here.
    explicit DressPanel(eng::Size frame = {1136, 640})
        : game({.flavour = G::Flavour::IOS, .frame = frame}) {}
    void SetUp() override {
        // The default has to be set before the panel is built: the tabs click with this sound, and
        // the build leaves the default empty.
        ButtonLayer::setDefaultTouchSound("sfx/common/menu-item-click.mp3");
        root = game.runBareScene();
        root->enableTouchDispatching(true);
        bench = config_bench::createDressBench();
        root->addChild(bench);
        bench->setTouchPriority(3);
        root->addToTouchResponders(bench);
        game.step(0.1f);
    }
    // Tabs are numbered from 1, while seletedBgLayers starts at 0, so tab k belongs to highlight k
    // - 1. With a tag base of 1000, tab 3 has the tag 1003.
    eng::Node* tab(int k) const {
        return bench->tabList()->container->getChildByTag(bench->itemTagBase + k);
    }

    // Members are destroyed in reverse order, so the game, declared first, outlives the root and
    // the panel built inside it.
    GameHarness game;
    LayerPtr root;
    std::shared_ptr<DressBench> bench;
};

TEST_F(DressPanel, StartsWithEveryHighlightHiddenAnEmptyItemListAndSixTabs) {
    ASSERT_NE(bench->itemList(), nullptr);
    ASSERT_NE(bench->tabList(), nullptr);
    EXPECT_TRUE(bench->itemList()->container->getChildren().empty());
    ASSERT_EQ(bench->seletedBgLayers.size(), 6u);
    for (const auto& highlight : bench->seletedBgLayers)
        EXPECT_FALSE(highlight->isVisible());
    // Two columns at x = 55 and 165 and three rows 95 apart, filled row by row from the top.
    const std::vector<eng::Vec2> centres = {{55, 238},  {165, 238}, {55, 143},
                                            {165, 143}, {55, 48},   {165, 48}};
    for (int k = 1; k <= 6; ++k) {
        ASSERT_NE(tab(k), nullptr) << k;
        EXPECT_EQ(tab(k)->getPosition(), centres[size_t(k - 1)]);
        EXPECT_EQ(bench->seletedBgLayers[size_t(k - 1)]->getPosition(), centres[size_t(k - 1)]);
    }
    EXPECT_EQ(bench->tabList()->container->getTouchResponders().size(), 6u);
    EXPECT_EQ(ButtonLayer::getDefaultTouchSound(), "") << "cleared after the build";
    auto* camera = dynamic_cast<ButtonLayer*>(bench->getChildByTag(config_bench::DRESS_CAMERA_TAG));
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->defaultTouchSound, "sfx/common/bottom icon click.mp3");
    EXPECT_EQ(camera->touchSound, "sfx/common/camera.mp3");
}

struct DeviceCase {
    eng::Size frame;
    Box itemList, tabList;
    eng::Vec2 camera, forward; // lower-left corners
};

// WithParamInterface adds only the parameter, as DressPanel already brings in the test base;
// TestWithParam would bring in a second one. GoogleTest sets the parameter before it constructs
// the fixture, so the constructor may read it.
class DressPanelOnDevice : public DressPanel, public ::testing::WithParamInterface<DeviceCase> {
protected:
    DressPanelOnDevice() : DressPanel(GetParam().frame) {}
};

TEST_P(DressPanelOnDevice, ListsAndButtonsStandInTheirPlaces) {
    const DeviceCase& c = GetParam();
    for (const auto& [list, want] :
         {std::pair{bench->itemList(), c.itemList}, std::pair{bench->tabList(), c.tabList}}) {
        const Box got = boxOf(*list);
        EXPECT_EQ(got.corner, want.corner);
        EXPECT_EQ(got.size, want.size);
        EXPECT_EQ(list->getLocalZOrder(), 10);
    }
    EXPECT_EQ(boxOf(*bench->getChildByTag(config_bench::DRESS_CAMERA_TAG)).corner, c.camera);
    EXPECT_EQ(boxOf(*bench->getChildByTag(config_bench::DRESS_FORWARD_TAG)).corner, c.forward);
}

// The two 640-high frames share their lists, and only the buttons move right, from x = 850 to
// 1020; the 768-high frame has places and sizes of its own.
INSTANTIATE_TEST_SUITE_P(
    Devices, DressPanelOnDevice,
    ::testing::Values(
        DeviceCase{
            {960, 640}, {{11, 284}, {240, 268}}, {{22, 0}, {220, 285}}, {850, 430}, {850, 10}},
        DeviceCase{
            {1136, 640}, {{11, 284}, {240, 268}}, {{22, 0}, {220, 285}}, {1020, 430}, {1020, 10}},
        DeviceCase{
            {1024, 768}, {{34, 343}, {250, 310}}, {{27, 0}, {260, 330}}, {899, 541}, {899, 21}}));

TEST_F(DressPanel, ATabOpensItsCategoryOnceAndTheNextTapWaitsAFifthOfASecond) {
    std::vector<int> opened;
    bench->popHandler = [&opened](ButtonLayer& t) { opened.push_back(t.getTag()); };
    game.tap(bwtest::centreOf(*tab(3)));
    game.step(0.15f);
    game.tap(bwtest::centreOf(*tab(4))); // within 0.2 s of the release: ignored
    game.step(0.3f);
    EXPECT_EQ(opened, std::vector<int>{1003});
    game.tap(bwtest::centreOf(*tab(4)));
    game.step(0.3f);
    EXPECT_EQ(opened, (std::vector<int>{1003, 1004}));
    // Two clicks for three taps: the ignored one is silent too.
    EXPECT_EQ(game.audio().countEffect("sfx/common/menu-item-click.mp3"), 2u);
}

TEST_F(DressPanel, CameraSavesThePictureThenSpeaksAndWaitsASecondBeforeTheNextPress) {
    std::vector<std::string> order;
    // Each save adds two entries, the word and the number of times the voice has played so far, so
    // "0" after "save" proves that the handler ran before the voice.
    bench->savePictureHandler = [this, &order] {
        order.push_back("save");
        order.push_back(std::to_string(game.audio().countEffect(
            "sfx/dressup/11 - Swimming undersea must be happy for them!.mp3")));
    };
    eng::Node* camera = bench->getChildByTag(config_bench::DRESS_CAMERA_TAG);
    game.tap(bwtest::centreOf(*camera));
    EXPECT_EQ(game.audio().countEffect("sfx/common/camera.mp3"), 1u);
    EXPECT_TRUE(order.empty()) << "after the press pulse";
    game.step(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"save", "0"}));
    EXPECT_EQ(
        game.audio().countEffect("sfx/dressup/11 - Swimming undersea must be happy for them!.mp3"),
        1u);
    // Only 0.25 s after the first press, so it must be dropped and the order keeps its two
    // entries.
    game.tap(bwtest::centreOf(*camera));
    game.step(0.5f);
    EXPECT_EQ(order.size(), 2u);
    game.step(0.5f);
    // By now 1.25 s have passed since the first press, so this one counts and brings the entries
    // to four.
    game.tap(bwtest::centreOf(*camera));
    game.step(0.25f);
    EXPECT_EQ(order.size(), 4u);
}

} // namespace
