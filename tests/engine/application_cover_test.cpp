// A picture over the whole game (an upright phone asking to be turned): the game waits beneath
// it, untouched, and goes on where it was once the picture is taken away.
#include "engine/application.h"
#include "engine/drawables.h"
#include "engine/touch.h"

#include "tests/support/render_fixture.h"
#include <SDL.h>

namespace {

using namespace eng;
using bwtest::near;

class ApplicationCover : public bwtest::RenderFixture {};

SDL_Event click(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 80;
    e.button.y = 45;
    return e;
}

TEST_F(ApplicationCover, TheGameWaitsUntouchedBeneathThePictureAndGoesOnAfter) {
    RunOptions options;
    options.headless = true;
    options.frame = {160, 90};
    options.fixedStep = 0.1f;
    options.quitAt = 2.0;
    options.recordingAudio = true;
    Application app(options);
    int touches = 0;
    std::vector<std::pair<double, double>> clock; // run time, game time
    Color4B coveredPixel{}, gamePixel{};
    app.onFrame = [&](double now) {
        clock.emplace_back(now, Director::getInstance().now());
        for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)})
            app.handleEvent(click(type));
        if (std::abs(now - 0.5) < 1e-3)
            coveredPixel = at(app.renderNow(), 80, 45);
        if (std::abs(now - 1.0) < 1e-3)
            app.setCover(nullptr);
        if (std::abs(now - 1.5) < 1e-3)
            gamePixel = at(app.renderNow(), 80, 45);
    };
    app.run([&] {
        Director& d = Director::getInstance();
        d.setDesignResolutionSize({160, 90});
        auto scene = Scene::create();
        scene->addChild(LayerColor::create({10, 20, 30, 255}, 160, 90));
        d.runWithScene(scene);
        d.touchObserver = [&](TouchPhase phase, Vec2, double) {
            touches += phase == TouchPhase::Began;
        };
        app.setCover(LayerColor::create({200, 100, 0, 255}, 160, 90));
        EXPECT_TRUE(app.hasCover());
    });
    EXPECT_FALSE(app.hasCover());
    EXPECT_TRUE(near(coveredPixel, {200, 100, 0, 255}));
    EXPECT_TRUE(near(gamePixel, {10, 20, 30, 255}));
    ASSERT_FALSE(clock.empty());
    for (const auto& [now, game] : clock) {
        if (now < 1.0 - 1e-3) {
            EXPECT_NEAR(game, 0.0, 1e-6) << "the game stepped under the picture at " << now;
        }
    }
    // It goes on from where it waited: one second of game time in the second run second.
    EXPECT_NEAR(clock.back().second, 1.0, 1e-3);
    // Only the clicks after the picture went reached the game (from 1.0 s on, 10 frames).
    EXPECT_EQ(touches, 10);
    Director::getInstance().touchObserver = nullptr;
}

} // namespace
