// The tools a child may leave where they were let go, let go at the screen's edge: held by the
// rim, most of the tool hangs beyond the edge under the finger, and it comes back into sight.
#include "game/core/device_profile.h"
#include "tests/spa/spa_fixture.h"

namespace {

using namespace spatest;

struct Case {
    const char* name;
    int box, slot;
    eng::Vec2 edge; // the way to the screen's edge: (0, -1) down, (-1, 0) left
};

eng::Rect drawnBox(const ToolLayer& t) {
    return t.getParent()->nodeToWorldTransform().applyToRect(t.getBoundingBox());
}

class SpaLetGoTools : public ::testing::TestWithParam<Case> {};

TEST_P(SpaLetGoTools, AToolLetGoAtTheEdgeComesBackIntoSightAndStaysThere) {
    const Case c = GetParam();
    SpaVisit v;
    v.passIntro();
    if (c.box == 2)
        v.switchToToolboxTwo();
    ToolLayer& t = v.tool(c.box, c.slot);
    v.press(v.centreOf(t));
    // The grip moves to the rim facing away from the edge: the finger lets go there.
    const eng::Rect held = drawnBox(t);
    const eng::Vec2 rim = v.centreOf(t) - eng::Vec2{c.edge.x * (held.size.width / 2 - 4),
                                                    c.edge.y * (held.size.height / 2 - 4)};
    v.release(v.centreOf(t));
    v.harness.step(0.5f);
    v.press(rim);
    const eng::Rect visible{G::visibleOrigin.x, G::visibleOrigin.y, G::visibleSize.width,
                            G::visibleSize.height};
    const eng::Vec2 edge{c.edge.x < 0 ? visible.getMinX() : rim.x,
                         c.edge.y < 0 ? visible.getMinY() : rim.y};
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
    const float fromEdge =
        c.edge.x < 0 ? box.getMinX() - visible.getMinX() : box.getMinY() - visible.getMinY();
    EXPECT_LT(fromEdge, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(
    StayWhereLetGo, SpaLetGoTools,
    ::testing::Values(Case{"EyeDropsDown", 1, 6, {0, -1}}, Case{"EyeDropsLeft", 1, 6, {-1, 0}},
                      Case{"TweezersDown", 2, 4, {0, -1}}, Case{"TweezersLeft", 2, 4, {-1, 0}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
