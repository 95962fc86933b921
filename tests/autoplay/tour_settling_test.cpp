// The screen tour looks at a screen once what moves on it has come to rest: a slide still under
// way holds the look back, a bounce that repeats for ever does not, and something that keeps
// moving holds it only a few seconds.
#include "engine/action.h"
#include "game/autoplay/screen_tour.h"
#include "tests/support/engine_fixture.h"

#include <vector>

namespace {

class TourSettling : public bwtest::EngineFixture {
protected:
    void afterFrame() override {
        if (tour)
            tour->frame();
    }
    std::unique_ptr<autoplay::TourRunner> tour;
};

TEST_F(TourSettling, AScreenIsLookedAtWhenItsSlidesHaveEnded) {
    auto scene = runScene();
    auto panel = eng::Node::create();
    auto bouncer = eng::Node::create();
    auto restless = eng::Node::create();
    scene->addChild(panel);
    scene->addChild(bouncer);
    scene->addChild(restless);
    bouncer->runAction(eng::RepeatForever(eng::MoveBy(0.5f, {0, 1})));
    std::vector<std::pair<std::string, double>> looks;
    float panelXAtLook = -1;
    tour = std::make_unique<autoplay::TourRunner>(
        std::vector<autoplay::TourStop>{
            // A 3 s slide starts; the stop's own 1 s is not enough for it.
            {"panel",
             [&] {
                 panel->runAction(eng::MoveTo(3, {300, 0}));
             },
             1},
            // Something that goes on moving is looked at after the longest wait.
            {"restless",
             [&] {
                 restless->runAction(eng::MoveBy(100, {1, 0}));
             },
             1}},
        [&](const autoplay::TourStop& stop) {
            looks.emplace_back(stop.name, director().now());
            if (stop.name == "panel")
                panelXAtLook = panel->getPosition().x;
        });
    advance(20);
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_FLOAT_EQ(panelXAtLook, 300);
    EXPECT_NEAR(looks[0].second, 3, 0.05) << "looked at once the slide ended, not before";
    EXPECT_NEAR(looks[1].second - looks[0].second, 1 + autoplay::kLongestSettling, 0.05);
}

} // namespace
