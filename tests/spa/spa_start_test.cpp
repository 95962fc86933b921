// The spa's first seconds: the mud splash and the story board. A child who touches the screen
// means "let me play": a tap anywhere closes the board, and a tool that looks ready is taken.
#include "game/content/config_spa.h"
#include "game/core/device_profile.h"
#include "tests/scenes/flow_helpers.h"
#include "tests/spa/spa_fixture.h"

namespace {

using namespace spatest;

bool storyUp(const SpaVisit& v) {
    const eng::Node* dark = v.spa->getChildByTag(config_spa::DARK_LAYER_TAG);
    return dark && dark->isVisible();
}

// Presses the tool and drags it a little; whether it followed the finger.
bool takes(SpaVisit& v, ToolLayer& t) {
    const eng::Vec2 at = v.centreOf(t);
    v.press(at);
    v.move(at + eng::Vec2{40, 30});
    const bool followed = v.centreOf(t) != at;
    v.release(at + eng::Vec2{40, 30});
    return followed;
}

TEST(SpaStart, ATapAnywhereOnTheStoryBoardClosesItAndTheToolsAreTakenAtOnce) {
    SpaVisit v;
    ASSERT_GE(bwtest::stepUntil(
                  v.harness, [&] { return storyUp(v); }, 5),
              0);
    v.harness.step(0.5f);
    // On the car, far from the board's ✕.
    v.tap(G::visibleOrigin + eng::Vec2{G::visibleSize.width * 0.7f, G::visibleSize.height * 0.3f});
    v.harness.step(1.0f / 60);
    EXPECT_FALSE(storyUp(v));
    EXPECT_TRUE(takes(v, v.tool(1, 2)));
    v.harness.step(2);
    EXPECT_EQ(v.spa->getChildByTag(config_spa::DARK_LAYER_TAG), nullptr) << "the board has gone";
}

// Every half second of the start, on a fresh visit: a tool drawn as ready (bright, not under the
// story board's dimming) is taken.
TEST(SpaStart, AToolThatLooksReadyIsTaken) {
    for (float at = 0.5f; at <= 3.5f; at += 0.5f) {
        SCOPED_TRACE(at);
        SpaVisit v;
        v.harness.step(at);
        if (storyUp(v)) {
            v.tap(G::visibleOrigin + eng::Vec2{G::visibleSize.width * 0.7f, 100});
            v.harness.step(1.0f / 60);
        }
        ToolLayer& t = v.tool(1, 2);
        const bool looksReady =
            t.isVisible() && t.getColor() == eng::Color3B::WHITE && !storyUp(v) &&
            eng::Rect{G::visibleOrigin, G::visibleSize}.containsPoint(v.centreOf(t));
        if (looksReady) {
            EXPECT_TRUE(takes(v, t));
        }
    }
}

} // namespace
