// The fade between scenes as drawn: the old scene darkens to black over the first half, the
// new one comes out of black over the second.
#include "engine/drawables.h"
#include "tests/support/render_fixture.h"

namespace {

using namespace eng;

class SceneFadeTest : public bwtest::RenderFixture {
protected:
    ScenePtr filled(Color4B c) {
        auto s = Scene::create();
        s->addChild(LayerColor::create(c, kWidth, kHeight));
        return s;
    }
    int redAtCentre() { return at(renderFrame(), kWidth / 2, kHeight / 2).r; }
};

TEST_F(SceneFadeTest, FadesThroughBlack) {
    director().runWithScene(filled({255, 0, 0, 255}));
    director().replaceScene(filled({255, 255, 255, 255}), 1.0f);
    director().step(0); // the change starts
    EXPECT_NEAR(redAtCentre(), 255, 3);
    advance(0.25);
    EXPECT_NEAR(redAtCentre(), 128, 6);
    EXPECT_EQ(at(renderFrame(), kWidth / 2, kHeight / 2).g, 0); // still the old scene
    advance(0.25);
    EXPECT_LE(redAtCentre(), 3);
    advance(0.25);
    const Color4B c = at(renderFrame(), kWidth / 2, kHeight / 2);
    EXPECT_NEAR(c.g, 128, 6); // the new scene, half out of black
    advance(0.3);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(at(renderFrame(), kWidth / 2, kHeight / 2), (Color4B{255, 255, 255, 255}));
}

} // namespace
