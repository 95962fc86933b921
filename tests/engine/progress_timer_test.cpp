// The bar progress indicator: percentage kept within 0..100, and only the revealed part drawn.
#include "engine/drawables.h"
#include "tests/support/render_fixture.h"

namespace {

using namespace eng;
using bwtest::near;
using bwtest::str;

// These tests check a bar-shaped progress indicator twice over: by the percentage it reports and
// by the pixels it puts on screen. The bar helper wraps a solid yellow 100 x 40 sprite in a timer
// with its lower-left corner at (50, 30), so the full bar spans x 50 to 150 and y 30 to 70. Each
// drawing case builds its own scene and samples one point on either side of the edge where the
// revealed part should end.
class ProgressBar : public bwtest::RenderFixture {
protected:
    std::shared_ptr<ProgressTimer> bar(ProgressTimer::Direction d) {
        auto timer = ProgressTimer::create(
            Sprite::createWithTexture(Texture::create(solid(100, 40, {255, 255, 0, 255}))));
        timer->setDirection(d);
        timer->setAnchorPoint({0, 0});
        timer->setPosition(50, 30);
        return timer;
    }
};

TEST_F(ProgressBar, PercentageIsClamped) {
    auto timer = bar(ProgressTimer::Direction::LeftToRight);
    const std::pair<float, float> cases[] = {
        {-5, 0}, {0, 0}, {42.5f, 42.5f}, {100, 100}, {250, 100}};
    for (auto [given, kept] : cases) {
        timer->setPercentage(given);
        EXPECT_FLOAT_EQ(timer->getPercentage(), kept) << given;
    }
}

TEST_F(ProgressBar, DrawsOnlyTheRevealedPart) {
    constexpr Color4B yellow{255, 255, 0, 255}, black{0, 0, 0, 255};
    struct Case {
        ProgressTimer::Direction direction;
        float percentage;
        std::pair<int, int> shown, hidden;
    };
    // The sample points straddle the expected edge. At 25 % from the left, 25 of the 100 units
    // show, so the edge is at x = 75, between 70 and 80; at 50 % from the bottom, 20 of the 40
    // units show and the edge is at y = 50.
    const Case cases[] = {
        {ProgressTimer::Direction::LeftToRight, 25, {70, 50}, {80, 50}},
        {ProgressTimer::Direction::LeftToRight, 100, {148, 50}, {152, 50}},
        {ProgressTimer::Direction::BottomToTop, 50, {100, 45}, {100, 55}},
    };
    for (const Case& c : cases) {
        auto scene = Scene::create();
        auto timer = bar(c.direction);
        timer->setPercentage(c.percentage);
        scene->addChild(timer);
        const Image img = renderScene(scene);
        EXPECT_TRUE(near(at(img, c.shown.first, c.shown.second), yellow))
            << c.percentage << " " << str(at(img, c.shown.first, c.shown.second));
        EXPECT_TRUE(near(at(img, c.hidden.first, c.hidden.second), black))
            << c.percentage << " " << str(at(img, c.hidden.first, c.hidden.second));
    }
    auto scene = Scene::create();
    // The percentage is left as created. Counting quads is stricter than looking at pixels, since
    // a quad of no width would leave the picture black as well.
    scene->addChild(bar(ProgressTimer::Direction::LeftToRight)); // 0 %: nothing at all
    renderScene(scene);
    EXPECT_EQ(renderer->quadCount(), 0u);
}

} // namespace
