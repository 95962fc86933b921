#include "engine/director.h"
#include "game/app/startup.h"
#include "game/core/device_profile.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using G::Flavour;

struct Case {
    Flavour flavour;
    eng::Size frame;
    int choice3, choice2; // which of three / two per-class values is picked
    eng::Size design;
    eng::Vec2 canvasOrigin;
    eng::Size canvasSize;
    float scale;
};

class DeviceProfileTable : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override { eng::Director::getInstance().reset(); }
};

TEST_P(DeviceProfileTable, ClassSelectorsDesignSizeAndCanvas) {
    const Case& c = GetParam();
    eng::Director::getInstance().reset();
    G::RunSettings settings;
    settings.flavour = c.flavour;
    settings.frame = c.frame;
    G::prepareRun(settings);
    const eng::Size design = G::designSizeForDevice();
    G::setDesignResolutionSize(design.width, design.height);

    EXPECT_EQ(G::iOSValue(0, 1, 2), c.choice3);
    EXPECT_EQ(G::iOSValue2(0, 1), c.choice2);
    EXPECT_EQ(design, c.design);
    EXPECT_EQ(G::canvasOrigin, c.canvasOrigin);
    EXPECT_EQ(G::canvasSize, c.canvasSize);
    EXPECT_NEAR(G::canvasScaleFactor, c.scale, 1e-4);
    EXPECT_EQ(G::canvasCenter, c.canvasOrigin + c.canvasSize.asVec2() / 2);
    EXPECT_EQ(G::isOrientationLandscape, c.frame.width > c.frame.height);
}

const Case kCases[] = {
    // Desktop player: the class follows the frame's pixel size.
    {Flavour::Desktop, {1136, 640}, 1, 0, {1136, 640}, {0, 0}, {1136, 640}, 1},
    {Flavour::Desktop, {960, 640}, 0, 0, {960, 640}, {0, 0}, {960, 640}, 1},
    {Flavour::Desktop, {2048, 1536}, 2, 1, {1024, 768}, {0, 0}, {1024, 768}, 0.5f},
    {Flavour::Desktop, {480, 320}, 0, 0, {960, 640}, {0, 0}, {960, 640}, 2},
    {Flavour::Desktop, {640, 1136}, 1, 0, {640, 1136}, {0, 0}, {640, 1136}, 1},
    {Flavour::Desktop, {1536, 2048}, 2, 1, {768, 1024}, {0, 0}, {768, 1024}, 0.5f},
    // A visible area taller than the design: the canvas is centred in it ...
    {Flavour::Desktop, {960, 800}, 0, 0, {960, 640}, {0, 80}, {960, 640}, 1},
    // ... and a lower one cuts the canvas down.
    {Flavour::Desktop, {960, 600}, 0, 0, {960, 640}, {0, 0}, {960, 600}, 1},
    // iOS: tablets by their shape, the 4-inch phone by its 1136-pixel long side.
    {Flavour::IOS, {1136, 640}, 1, 0, {1136, 640}, {0, 0}, {1136, 640}, 1},
    {Flavour::IOS, {640, 1136}, 1, 0, {640, 1136}, {0, 0}, {640, 1136}, 1},
    {Flavour::IOS, {960, 640}, 0, 0, {960, 640}, {0, 0}, {960, 640}, 1},
    {Flavour::IOS, {2048, 1536}, 2, 1, {1024, 768}, {0, 0}, {1024, 768}, 0.5f},
    {Flavour::IOS, {1024, 768}, 2, 1, {1024, 768}, {0, 0}, {1024, 768}, 1},
    // Android: the 4-inch values on every device.
    {Flavour::Android, {2048, 1536}, 1, 0, {1136, 640}, {0, 106}, {1136, 640}, 0.5546875f},
    {Flavour::Android, {1280, 800}, 1, 0, {1136, 640}, {0, 35}, {1136, 640}, 0.8875f},
    {Flavour::Android, {800, 1280}, 1, 0, {640, 1136}, {0, 0}, {640, 1024}, 0.8f},
};

INSTANTIATE_TEST_SUITE_P(Frames, DeviceProfileTable, ::testing::ValuesIn(kCases));

// On iOS the device says whether it is a tablet; every tablet screen, whatever its shape, is at
// least 1400 pixels on its shorter side (or the first tablets' 1024 x 768), and no phone is.
TEST(DeviceClass, IOSTabletsOfEveryShapeGetTheTabletValues) {
    const struct {
        eng::Size frame;
        int choice3;
    } cases[] = {{{2388, 1668}, 2}, {{1668, 2388}, 2}, {{2360, 1640}, 2}, {{2732, 2048}, 2},
                 {{2048, 1536}, 2}, {{1024, 768}, 2},  {{1136, 640}, 1},  {{960, 640}, 0},
                 {{1334, 750}, 0},  {{2436, 1125}, 0}, {{2778, 1284}, 0}};
    for (const auto& c : cases) {
        G::profileDevice(Flavour::IOS, c.frame);
        EXPECT_EQ(G::deviceChoice3(), c.choice3) << c.frame.width << "x" << c.frame.height;
    }
}

TEST(DeviceSelectors, AbsentValuesFallBackExceptOnAndroid) {
    const std::optional<std::string> a = "a", b = "b", none;
    G::profileDevice(Flavour::IOS, {2048, 1536});
    EXPECT_EQ(G::iOSValue(a, b, none), "a");
    EXPECT_EQ(G::iOSValue2(a, none), "a");
    G::profileDevice(Flavour::Android, {2048, 1536});
    EXPECT_EQ(G::iOSValue(a, b, none), "b");
    EXPECT_EQ(G::iOSValue(a, none, b), std::nullopt);
    G::profileDevice(Flavour::Desktop, {1136, 640});
    EXPECT_EQ(G::iOSValue(a, none, b), "a");
    EXPECT_STREQ(G::deviceClassName(), "iphone5");
}

// A per-class choice of string literals hands out read-only characters, never a writable
// pointer into a literal.
static_assert(std::is_same_v<decltype(G::iOSValue2("phone", "tablet!")), const char*>);
static_assert(std::is_same_v<decltype(G::iOSValue("a", "bb", "ccc")), const char*>);
static_assert(std::is_same_v<decltype(G::iOSValue2(1, 2.5f)), float>);

TEST(DeviceSelectors, TablesAndSelectorsAgreeOnEveryClass) {
    const G::PerDevice<int> table{35, 4, 9};
    const struct {
        Flavour flavour;
        eng::Size frame;
        G::DeviceClass device;
    } cases[] = {{Flavour::IOS, {960, 640}, G::DeviceClass::Phone35},
                 {Flavour::IOS, {1136, 640}, G::DeviceClass::Phone4},
                 {Flavour::IOS, {2048, 1536}, G::DeviceClass::Tablet},
                 {Flavour::Android, {2048, 1536}, G::DeviceClass::Phone4}};
    for (const auto& c : cases) {
        G::profileDevice(c.flavour, c.frame);
        EXPECT_EQ(G::deviceClass(), c.device) << c.frame.width;
        EXPECT_EQ(table.current(), table[c.device]);
        EXPECT_EQ(G::iOSValue(35, 4, 9), table.current());
        EXPECT_EQ(G::iOSValue2(0, 1), c.device == G::DeviceClass::Tablet ? 1 : 0);
    }
}

TEST(DeviceProfile, NodeRectIgnoresScale) {
    auto node = eng::Node::create();
    node->setPosition(100, 50);
    node->setContentSize({40, 20});
    node->setScale(3);
    EXPECT_EQ(G::nodeRect(*node), (eng::Rect{80, 40, 40, 20}));
}

} // namespace
