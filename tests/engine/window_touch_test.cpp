// In a window composed in software the game maps the pointer itself: a touch lands on the
// frame where it is drawn, past the bars and through the window's scale. SDL's dummy video
// driver gives the window; the test quits from the launch, before the first frame.
#include "engine/application.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "tests/support/engine_fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using namespace eng;

class WindowTouch : public bwtest::EngineFixture {
protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        EngineFixture::SetUp();
    }
};

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// A finger on a touch screen, at a share of the window's width and height.
SDL_Event finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 1;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST_F(WindowTouch, AClickOrAFingerLandsWhereTheFrameIsDrawn) {
    struct Case {
        float windowW, windowH; // the frame is 200 x 100
        int clickX, clickY;     // window pixels of frame pixel (100, 30)
    };
    const Case cases[] = {
        {200, 100, 100, 30}, // one to one
        {300, 100, 150, 30}, // bars of 50 left and right
        {300, 300, 150, 120} // 1.5 times larger, bars of 75 above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH);
        RunOptions options;
        options.frame = {200, 100};
        options.window = {c.windowW, c.windowH};
        options.windowScale = 1;
        options.recordingAudio = true;
        Application app(options);
        std::vector<Vec2> touches;
        Director::getInstance().touchObserver = [&](TouchPhase, Vec2 at, double) {
            touches.push_back(at);
        };
        const int rc = app.run([&] {
            Director& d = Director::getInstance();
            d.setDesignResolutionSize({200, 100});
            d.runWithScene(Scene::create());
            d.step(0);
            app.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, c.clickX, c.clickY));
            app.handleEvent(mouse(SDL_MOUSEMOTION, c.clickX, c.clickY));
            app.handleEvent(mouse(SDL_MOUSEBUTTONUP, c.clickX, c.clickY));
            const float fx = float(c.clickX) / c.windowW, fy = float(c.clickY) / c.windowH;
            app.handleEvent(finger(SDL_FINGERDOWN, fx, fy));
            app.handleEvent(finger(SDL_FINGERUP, fx, fy));
            app.requestQuit();
        });
        Director::getInstance().touchObserver = nullptr;
        EXPECT_EQ(rc, 0);
        ASSERT_EQ(touches.size(), 5u);
        for (const Vec2& t : touches) { // design units, y up
            EXPECT_NEAR(t.x, 100, 0.01);
            EXPECT_NEAR(t.y, 70, 0.01);
        }
    }
}

SDL_Event windowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// Minimised or left with the button down: the button comes up where the window cannot see it.
// The touch ends when the window goes, the pointer then drags nothing, and the next click is a
// click.
TEST_F(WindowTouch, LeavingTheWindowWithTheButtonDownEndsTheTouch) {
    for (Uint8 away : {Uint8(SDL_WINDOWEVENT_FOCUS_LOST), Uint8(SDL_WINDOWEVENT_MINIMIZED)}) {
        SCOPED_TRACE(int(away));
        struct Delegate : TouchDelegate {
            std::vector<std::string> events;
            bool onTouchBegan(Touch&) override { return events.push_back("began"), true; }
            void onTouchMoved(Touch&) override { events.push_back("moved"); }
            void onTouchEnded(Touch&) override { events.push_back("ended"); }
            void onTouchCancelled(Touch&) override { events.push_back("cancelled"); }
        } delegate;
        RunOptions options;
        options.frame = {200, 100};
        options.windowScale = 1;
        options.recordingAudio = true;
        Application app(options);
        app.run([&] {
            Director& d = Director::getInstance();
            d.setDesignResolutionSize({200, 100});
            auto scene = Scene::create();
            scene->setTouchDelegate(&delegate);
            d.runWithScene(scene);
            d.step(0);
            // A focus counts once the window has had it (a window never focused plays on).
            app.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
            app.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
            app.handleEvent(windowEvent(away));
            app.handleEvent(mouse(SDL_MOUSEMOTION, 60, 60));
            app.handleEvent(windowEvent(away == SDL_WINDOWEVENT_MINIMIZED
                                            ? SDL_WINDOWEVENT_RESTORED
                                            : SDL_WINDOWEVENT_FOCUS_GAINED));
            app.handleEvent(mouse(SDL_MOUSEMOTION, 70, 70));
            app.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 70, 70));
            app.handleEvent(mouse(SDL_MOUSEBUTTONUP, 70, 70));
            d.getRunningScene()->setTouchDelegate(nullptr);
            app.requestQuit();
        });
        EXPECT_EQ(delegate.events,
                  (std::vector<std::string>{"began", "cancelled", "began", "ended"}));
    }
}

} // namespace
