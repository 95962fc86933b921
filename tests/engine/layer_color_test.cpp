// A colour layer paints its own rectangle; what stands on it keeps its colours.
#include "engine/drawables.h"
#include "tests/support/render_fixture.h"

namespace {

class LayerColorTest : public bwtest::RenderFixture {};

TEST_F(LayerColorTest, FillColourDoesNotTintChildrenButFadingReachesThem) {
    auto scene = eng::Scene::create();
    auto plate = eng::LayerColor::create({60, 120, 220, 255}, 100, 100);
    auto child = eng::LayerColor::create({255, 255, 255, 255}, 20, 20);
    child->setPosition(40, 40);
    plate->addChild(child);
    scene->addChild(plate);

    auto image = renderScene(scene);
    EXPECT_EQ(at(image, 10, 10), (eng::Color4B{60, 120, 220, 255}));
    EXPECT_EQ(at(image, 50, 50), (eng::Color4B{255, 255, 255, 255}));

    plate->setOpacity(0);
    image = renderFrame();
    EXPECT_EQ(at(image, 50, 50).r, 0); // the black clear colour shows through both
}

} // namespace
