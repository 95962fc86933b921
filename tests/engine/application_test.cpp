// Headless runs of the application: fixed virtual steps, the frame saved at a chosen time,
// frames drawn on request, and an end.
#include "engine/action.h"
#include "engine/application.h"
#include "engine/drawables.h"
#include "tests/support/render_fixture.h"

namespace {

using namespace eng;
using bwtest::near;

class HeadlessApplication : public bwtest::RenderFixture {};

TEST_F(HeadlessApplication, SavesTheFrameAtTheChosenTimeAndQuits) {
    RunOptions options;
    options.headless = true;
    options.frame = {160, 90};
    options.fixedStep = 0.1f;
    options.screenshotAt = 1.0;
    options.screenshotFile = (dir / "frame.png").string();
    options.recordingAudio = true;
    Application app(options);
    EXPECT_EQ(Application::current(), &app);
    std::vector<double> times;
    app.onFrame = [&](double now) { times.push_back(now); };
    const int rc = app.run([] {
        Director& d = Director::getInstance();
        d.setDesignResolutionSize({160, 90});
        auto scene = Scene::create();
        auto layer = LayerColor::create({10, 20, 30, 255}, 160, 90);
        layer->runAction(TintTo(0.5f, {200, 100, 0}));
        scene->addChild(layer);
        d.runWithScene(scene);
    });
    EXPECT_EQ(rc, 0);
    ASSERT_EQ(times.size(), 10u);
    EXPECT_NEAR(times.back(), 1.0, 1e-4);
    EXPECT_NEAR(Director::getInstance().now(), 1.0, 1e-4);
    auto frame = Image::load(options.screenshotFile);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->width, 160);
    EXPECT_EQ(frame->height, 90);
    EXPECT_TRUE(near(at(*frame, 80, 45), {200, 100, 0, 255})); // the tint had finished
}

TEST_F(HeadlessApplication, DrawsFramesOnRequestAndStopsWhenAsked) {
    RunOptions options;
    options.headless = true;
    options.frame = {64, 32};
    options.recordingAudio = true;
    Application app(options);
    int frames = 0;
    Image seen;
    app.onFrame = [&](double) {
        if (++frames == 3) {
            seen = app.renderNow();
            app.requestQuit(7);
        }
    };
    const int rc = app.run([] {
        auto scene = Scene::create();
        scene->addChild(LayerColor::create({0, 0, 255, 255}, 1000, 1000));
        Director::getInstance().runWithScene(scene);
    });
    EXPECT_EQ(rc, 7);
    EXPECT_EQ(frames, 3);
    ASSERT_EQ(seen.width, 64);
    EXPECT_TRUE(near(at(seen, 10, 10), {0, 0, 255, 255}));
}

} // namespace
