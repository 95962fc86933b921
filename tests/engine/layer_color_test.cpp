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

// A sky: an even blend from the bottom edge's colour to the top edge's, the same across a row,
// upright or turned.
TEST_F(LayerColorTest, ASkyBlendsEvenlyFromItsBottomColourToItsTopColour) {
    for (const float turn : {0.0f, 180.0f}) {
        auto scene = eng::Scene::create();
        auto sky = eng::LayerColor::create({0, 40, 200, 255}, 100, 100);
        sky->setTopColor({200, 240, 0});
        sky->setIgnoreAnchorPointForPosition(false);
        sky->setAnchorPoint({0.5f, 0.5f});
        sky->setPosition(50, 50);
        sky->setRotation(turn);
        scene->addChild(sky);
        const eng::Image image = renderScene(scene);
        for (int y = 0; y < 100; y += 11) {
            // Pixel centres lie half a pixel above the row's bottom.
            const float share = turn == 0 ? (float(y) + 0.5f) / 100 : (99.5f - float(y)) / 100;
            const eng::Color4B c = at(image, 30, y);
            EXPECT_NEAR(c.r, 200 * share, 1.5) << "turn " << turn << ", row " << y;
            EXPECT_NEAR(c.g, 40 + 200 * share, 1.5) << "turn " << turn << ", row " << y;
            EXPECT_NEAR(c.b, 200 * (1 - share), 1.5) << "turn " << turn << ", row " << y;
            EXPECT_EQ(c.a, 255);
            EXPECT_EQ(at(image, 80, y), c) << "turn " << turn << ", row " << y;
        }
    }
}

} // namespace
