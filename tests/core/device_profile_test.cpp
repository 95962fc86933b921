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
    G::SafeArea safeArea = {}; // points
};

void expectNear(eng::Vec2 a, eng::Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 0.05f);
    EXPECT_NEAR(a.y, b.y, 0.05f);
}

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
    settings.safeArea = c.safeArea;
    G::prepareRun(settings);
    const eng::Size design = G::designSizeForDevice();
    G::setDesignResolutionSize(design.width, design.height);

    EXPECT_EQ(G::iOSValue(0, 1, 2), c.choice3);
    EXPECT_EQ(G::iOSValue2(0, 1), c.choice2);
    expectNear(design.asVec2(), c.design.asVec2());
    expectNear(G::canvasOrigin, c.canvasOrigin);
    expectNear(G::canvasSize.asVec2(), c.canvasSize.asVec2());
    EXPECT_NEAR(G::canvasScaleFactor, c.scale, 1e-3);
    expectNear(G::canvasCenter, c.canvasOrigin + c.canvasSize.asVec2() / 2);
    EXPECT_EQ(G::isOrientationLandscape, c.frame.width > c.frame.height);
}

const Case kCases[] = {
    // The three screens the layout was drawn for keep their class and design size.
    {Flavour::Desktop, {1136, 640}, 1, 0, {1136, 640}, {0, 0}, {1136, 640}, 1},
    {Flavour::Desktop, {960, 640}, 0, 0, {960, 640}, {0, 0}, {960, 640}, 1},
    {Flavour::Desktop, {2048, 1536}, 2, 1, {1024, 768}, {0, 0}, {1024, 768}, 0.5f},
    {Flavour::Desktop, {640, 1136}, 1, 0, {640, 1136}, {0, 0}, {640, 1136}, 1},
    {Flavour::Desktop, {1536, 2048}, 2, 1, {768, 1024}, {0, 0}, {768, 1024}, 0.5f},
    {Flavour::IOS, {1136, 640}, 1, 0, {1136, 640}, {0, 0}, {1136, 640}, 1},
    {Flavour::IOS, {640, 1136}, 1, 0, {640, 1136}, {0, 0}, {640, 1136}, 1},
    {Flavour::IOS, {960, 640}, 0, 0, {960, 640}, {0, 0}, {960, 640}, 1},
    {Flavour::IOS, {2048, 1536}, 2, 1, {1024, 768}, {0, 0}, {1024, 768}, 0.5f},
    {Flavour::IOS, {1024, 768}, 2, 1, {1024, 768}, {0, 0}, {1024, 768}, 1},
    // Elsewhere the class follows the screen's size in inches (96 ppi on the desktop): a
    // 6-inch window is a phone, a 12-inch one or a monitor a tablet.
    {Flavour::Desktop, {480, 320}, 0, 0, {960, 640}, {0, 0}, {960, 640}, 2},
    {Flavour::Desktop, {1920, 1080}, 2, 1, {1365.33f, 768}, {0, 0}, {1365.33f, 768}, 0.7111f},
    // A visible area taller than the design: the canvas is centred in it ...
    {Flavour::Desktop, {960, 800}, 2, 1, {1024, 768}, {0, 42.67f}, {1024, 768}, 1.0667f},
    // ... and a wider one widens the design: the whole height shows, never cut.
    {Flavour::Desktop, {960, 600}, 2, 1, {1228.8f, 768}, {0, 0}, {1228.8f, 768}, 1.28f},
    // Android: the 4-inch values on every phone; tablets are tablets.
    {Flavour::Android, {2048, 1536}, 2, 1, {1024, 768}, {0, 0}, {1024, 768}, 0.5f},
    {Flavour::Android, {1280, 800}, 2, 1, {1228.8f, 768}, {0, 0}, {1228.8f, 768}, 0.96f},
    {Flavour::Android, {800, 1280}, 2, 1, {768, 1024}, {0, 102.4f}, {768, 1024}, 0.96f},
    {Flavour::Android, {960, 640}, 1, 0, {1136, 640}, {0, 58.67f}, {1136, 640}, 1.1833f},
    {Flavour::Android, {2400, 1080}, 1, 0, {1422.22f, 640}, {0, 0}, {1422.22f, 640}, 0.5926f},
    // A notched phone: the design spans the width between the insets (47 points a side at
    // 3 pixels a point), the home indicator's 21 points stay below the canvas.
    {Flavour::IOS,
     {2532, 1170},
     1,
     0,
     {1300.8f, 640},
     {0, 0},
     {1300.8f, 640},
     0.5470f,
     {47, 0, 47, 21}},
};

INSTANTIATE_TEST_SUITE_P(Frames, DeviceProfileTable, ::testing::ValuesIn(kCases));

// A screen of 7 inches or more is a tablet whatever its shape; a phone longer than 3:2 takes the
// 4-inch phone's values.
TEST(DeviceClass, IOSTabletsOfEveryShapeGetTheTabletValues) {
    const struct {
        eng::Size frame;
        int choice3;
    } cases[] = {{{2388, 1668}, 2}, {{1668, 2388}, 2}, {{2360, 1640}, 2}, {{2732, 2048}, 2},
                 {{2048, 1536}, 2}, {{1024, 768}, 2},  {{1136, 640}, 1},  {{960, 640}, 0},
                 {{1334, 750}, 1},  {{2436, 1125}, 1}, {{2778, 1284}, 1}, {{2266, 1488}, 2}};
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
    G::profileDevice(Flavour::Android, {1136, 640});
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
                 {Flavour::Android, {2048, 1536}, G::DeviceClass::Tablet},
                 {Flavour::Android, {960, 640}, G::DeviceClass::Phone4},
                 {Flavour::Android, {2400, 1080}, G::DeviceClass::Phone4}};
    for (const auto& c : cases) {
        G::profileDevice(c.flavour, c.frame);
        EXPECT_EQ(G::deviceClass(), c.device) << c.frame.width;
        EXPECT_EQ(table.current(), table[c.device]);
        EXPECT_EQ(G::iOSValue(35, 4, 9), table.current());
        EXPECT_EQ(G::iOSValue2(0, 1), c.device == G::DeviceClass::Tablet ? 1 : 0);
    }
}

// Given pixels per inch and the simulated devices' own turn design units into millimetres.
TEST(DeviceProfile, MillimetresFollowThePixelsPerInch) {
    const struct {
        Flavour flavour;
        eng::Size frame;
        std::optional<float> ppi;
        float unitsPer9mm;
    } cases[] = {{Flavour::IOS, {960, 640}, {}, 115.5f},     // 326 ppi, 1 pixel a unit
                 {Flavour::IOS, {2048, 1536}, {}, 46.8f},    // 264 ppi, 2 pixels a unit
                 {Flavour::Desktop, {1136, 640}, {}, 34.0f}, // 96 ppi
                 {Flavour::Desktop, {1136, 640}, 192.0f, 68.0f}};
    for (const auto& c : cases) {
        eng::Director::getInstance().reset();
        G::RunSettings settings;
        settings.flavour = c.flavour;
        settings.frame = c.frame;
        settings.ppi = c.ppi;
        G::prepareRun(settings);
        EXPECT_NEAR(G::millimetresToUnits(9), c.unitsPer9mm, 0.1f) << c.frame.width;
        EXPECT_NEAR(G::unitsToMillimetres(c.unitsPer9mm), 9, 0.01f);
    }
    eng::Director::getInstance().reset();
}

// Words a grown-up reads keep capitals of 2.5 mm (0.7 of the font size) where the screen's
// units are small, and their designed size where it is already larger.
TEST(DeviceProfile, ReadableFontSizeKeepsCapitalsTwoAndAHalfMillimetresTall) {
    const struct {
        Flavour flavour;
        eng::Size frame;
        float designed, expected;
    } cases[] = {{Flavour::IOS, {960, 640}, 20, 46},      // 326 ppi, one pixel a unit
                 {Flavour::IOS, {960, 640}, 60, 60},      // already large enough
                 {Flavour::Desktop, {1136, 640}, 20, 20}, // 96 ppi: 20 units are 3.7 mm
                 {Flavour::IOS, {2048, 1536}, 32, 32}};
    for (const auto& c : cases) {
        eng::Director::getInstance().reset();
        G::RunSettings settings;
        settings.flavour = c.flavour;
        settings.frame = c.frame;
        G::prepareRun(settings);
        const float size = G::readableFontSize(c.designed);
        EXPECT_EQ(size, c.expected) << c.frame.width << " " << c.designed;
        EXPECT_GE(G::unitsToMillimetres(size * 0.7f), 2.5f - 0.01f);
    }
    eng::Director::getInstance().reset();
}

TEST(DeviceProfile, NodeRectIgnoresScale) {
    auto node = eng::Node::create();
    node->setPosition(100, 50);
    node->setContentSize({40, 20});
    node->setScale(3);
    EXPECT_EQ(G::nodeRect(*node), (eng::Rect{80, 40, 40, 20}));
}

} // namespace
