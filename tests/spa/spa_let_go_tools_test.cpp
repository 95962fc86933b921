// The tools a child may leave where they were let go: let go at the screen's edge, held by the
// rim, most of the tool hangs beyond the edge under the finger, and it comes back into sight;
// let go on a button or another tool's place, it glides off to the nearest free place, so the
// button still answers and the tool can be taken again.
#include "game/core/device_profile.h"
#include "game/menus/menu_layer.h"
#include "tests/spa/spa_fixture.h"

namespace {

using namespace spatest;

struct Tool {
    const char* name;
    int box, slot;
};
const Tool eyeDrops{"EyeDrops", 1, 6}, tweezers{"Tweezers", 2, 4};

eng::Rect drawnBox(const ToolLayer& t) {
    return t.getParent()->nodeToWorldTransform().applyToRect(t.getBoundingBox());
}

eng::Vec2 middleOf(const eng::Rect& r) {
    return r.origin + r.size.asVec2() / 2;
}

bool overlap(const eng::Rect& a, const eng::Rect& b) {
    constexpr float touching = 0.5f;
    return a.getMinX() + touching < b.getMaxX() && b.getMinX() + touching < a.getMaxX() &&
           a.getMinY() + touching < b.getMaxY() && b.getMinY() + touching < a.getMaxY();
}

// Carries the tool in small steps until its centre is at `to`, and lets go there.
void carry(SpaVisit& v, ToolLayer& t, eng::Vec2 to) {
    const eng::Vec2 from = v.centreOf(t);
    v.press(from);
    for (int i = 1; i <= 10; ++i)
        v.move(from + (to - from) * (float(i) / 10));
    v.release(to);
    v.harness.step(0.5f);
}

class SpaLetGoAtTheEdge : public ::testing::TestWithParam<Tool> {};

TEST_P(SpaLetGoAtTheEdge, AToolLetGoAtTheBottomComesBackIntoSightAndStaysThere) {
    const Tool c = GetParam();
    SpaVisit v;
    v.passIntro();
    if (c.box == 2)
        v.switchToToolboxTwo();
    ToolLayer& t = v.tool(c.box, c.slot);
    // Over the car in the middle of the screen, away from the buttons and the toolbox: the way
    // down from there is clear.
    carry(v, t, G::visibleOrigin + G::visibleSize.asVec2() / 2);
    // The grip moves to the top rim: the finger lets go there.
    const eng::Vec2 rim = v.centreOf(t) + eng::Vec2{0, drawnBox(t).size.height / 2 - 4};
    v.press(rim);
    const eng::Rect visible{G::visibleOrigin.x, G::visibleOrigin.y, G::visibleSize.width,
                            G::visibleSize.height};
    const eng::Vec2 edge{rim.x, visible.getMinY()};
    for (int i = 1; i <= 10; ++i)
        v.move(rim + (edge - rim) * (float(i) / 10));
    ASSERT_FALSE(visible.containsPoint(v.centreOf(t))) << "the tool hangs beyond the edge";
    v.release(edge);
    v.harness.step(0.5f);
    const eng::Rect box = drawnBox(t);
    EXPECT_TRUE(t.isVisible());
    EXPECT_GE(box.getMinX(), visible.getMinX() - 1);
    EXPECT_GE(box.getMinY(), visible.getMinY() - 1);
    EXPECT_LE(box.getMaxX(), visible.getMaxX() + 1);
    EXPECT_LE(box.getMaxY(), visible.getMaxY() + 1);
    // Where the child left it, not back home.
    EXPECT_LT(box.getMinY() - visible.getMinY(), 2.0f);
}

INSTANTIATE_TEST_SUITE_P(StayWhereLetGo, SpaLetGoAtTheEdge, ::testing::Values(eyeDrops, tweezers),
                         [](const auto& info) { return std::string(info.param.name); });

// What the tool is let go on.
enum class Target { ToolboxIcon, Menu, CheckList, Forward, NextTool };

struct OnTarget {
    Tool tool;
    Target target;
    const char* name;
};

Layer& targetOf(const SpaVisit& v, const OnTarget& c) {
    switch (c.target) {
    case Target::ToolboxIcon:
        return v.tool(c.tool.box, 1);
    case Target::Menu:
        return *dynamic_cast<Layer*>(v.spa->menu->getChildByTag(MenuLayer::typeMenu));
    case Target::CheckList:
        return *dynamic_cast<Layer*>(v.spa->menu->getChildByTag(MenuLayer::typeCheckList));
    case Target::Forward:
        return *dynamic_cast<Layer*>(v.spa->menu->getChildByTag(MenuLayer::typeForward));
    case Target::NextTool:
        break;
    }
    return v.tool(c.tool.box, c.tool.slot == 2 ? 3 : 2);
}

class SpaLetGoOnAPlace : public ::testing::TestWithParam<OnTarget> {};

TEST_P(SpaLetGoOnAPlace, TheToolGlidesOffItAndBothAnswerAgain) {
    const OnTarget c = GetParam();
    SpaVisit v;
    v.passIntro();
    if (c.tool.box == 2)
        v.switchToToolboxTwo();
    ToolLayer& t = v.tool(c.tool.box, c.tool.slot);
    int presses = 0;
    t.addTouchBeganAction([&](ToolLayer&, float, float) { ++presses; });
    Layer& target = targetOf(v, c);
    const eng::Rect place = target.reachOnScreen();
    carry(v, t, middleOf(place));
    EXPECT_FALSE(overlap(t.reachOnScreen(), place)) << "the tool rests on the place";
    // The tool is taken again where it is drawn, and let go where it is.
    const eng::Vec2 rest = v.centreOf(t);
    carry(v, t, rest + eng::Vec2{0, 1});
    EXPECT_EQ(presses, 2);
    EXPECT_FALSE(overlap(t.reachOnScreen(), place));
    // The place takes its own taps.
    v.tap(middleOf(place));
    EXPECT_EQ(presses, 2) << "the tool took the tap on the place";
}

std::vector<OnTarget> everyPlace() {
    std::vector<OnTarget> cases;
    const std::pair<Target, const char*> targets[] = {{Target::ToolboxIcon, "ToolboxIcon"},
                                                      {Target::Menu, "Menu"},
                                                      {Target::CheckList, "CheckList"},
                                                      {Target::Forward, "Forward"},
                                                      {Target::NextTool, "NextTool"}};
    for (const Tool& tool : {eyeDrops, tweezers})
        for (const auto& [target, name] : targets)
            cases.push_back({tool, target, name});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, SpaLetGoOnAPlace, ::testing::ValuesIn(everyPlace()),
                         [](const auto& info) {
                             return std::string(info.param.tool.name) + "On" + info.param.name;
                         });

} // namespace
