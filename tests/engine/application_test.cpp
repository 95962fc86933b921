// Headless runs of the application: fixed virtual steps, the frame saved at a chosen time,
// frames drawn on request, and an end; and a window stepping the same whole frames.
#include "engine/action.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/drawables.h"
#include "engine/touch.h"

#include "tests/support/render_fixture.h"
#include <SDL.h>

namespace {

using namespace eng;
using bwtest::near;

// Runs the application and looks at it from outside: its callbacks for each frame, the pictures it
// draws, what run returns and what the recorded audio holds. Tests that need time to pass build
// their scene in the function given to run and act from onFrame. The tests of window states and
// keys never call run: they hand events straight to handleEvent and read the state back between
// them. Game time and audio are read from the shared director after run has returned, while the
// application still exists.
class HeadlessApplication : public bwtest::RenderFixture {};

TEST_F(HeadlessApplication, SavesTheFrameAtTheChosenTimeAndQuits) {
    RunOptions options;
    options.headless = true;
    options.frame = {160, 90};
    options.fixedStep = 0.1f;
    // No quitAt is set, so it is the saved screenshot that ends the run. Steps of 0.1 reach 1.0 on
    // the tenth frame, and the time given to onFrame already counts that frame's own step: the
    // first is 0.1, the last 1.0.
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
        // The tint takes half of the one-second run, so a frame saved much too early would show
        // another colour.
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

// A replay in a window plays frame for frame as it was recorded, not at the clock's pace.
class WindowApplication : public bwtest::RenderFixture {};

TEST_F(WindowApplication, SteadyFramesStepWholeFramesAsAHeadlessRunDoes) {
    RunOptions options;
    options.frame = {64, 32};
    options.fixedStep = 0.001f;
    options.steadyFrames = true;
    options.quitAt = 0.01;
    options.recordingAudio = true;
    Application app(options);
    std::vector<double> times;
    app.onFrame = [&](double now) { times.push_back(now); };
    const int rc = app.run([] { Director::getInstance().runWithScene(Scene::create()); });
    ASSERT_EQ(rc, 0);
    ASSERT_EQ(times.size(), 10u);
    // Frame 0 must be at one step and frame 9 at ten, 0.01 in all, where quitAt ends the run. The
    // tolerance is a millionth of a step, so steps measured by a clock would not pass.
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], double(i + 1) * double(0.001f), 1e-9) << "frame " << i;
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
        // Both calls are made inside the third callback. The count of 3 afterwards shows that no
        // further frame reaches onFrame once a quit is asked for, and the 7 comes back as run's
        // result.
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

TEST_F(HeadlessApplication, InTheBackgroundTheGameStandsStillAndItsSoundsPause) {
    RunOptions options;
    options.headless = true;
    options.frame = {64, 32};
    options.recordingAudio = true;
    Application app(options);
    std::vector<std::string> hooks;
    app.onEnterBackground = [&] { hooks.push_back("background"); };
    app.onEnterForeground = [&] { hooks.push_back("foreground"); };
    const auto window = [&](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(id);
        app.handleEvent(e);
    };
    int frames = 0;
    int ticks = 0;
    // onFrame is still called while the game is away; otherwise frame 20, which brings the window
    // back, would never come. The game ticks on frames 1 to 10 and 21 to 30, and the focus loss at
    // 15 must not run the background hook or pause the sounds again.
    app.onFrame = [&](double) {
        ++frames;
        if (frames == 10)
            window(SDL_WINDOWEVENT_MINIMIZED);
        if (frames == 15)
            window(SDL_WINDOWEVENT_FOCUS_LOST); // still away: nothing new
        if (frames == 20)
            window(SDL_WINDOWEVENT_RESTORED);
        if (frames == 30)
            app.requestQuit();
    };
    app.run([&] {
        auto scene = Scene::create();
        scene->schedule([&](float) { ++ticks; }, 0, "count");
        Director::getInstance().runWithScene(scene);
    });
    EXPECT_EQ(hooks, (std::vector<std::string>{"background", "foreground"}));
    // Frames 11 to 20 passed while the window was away.
    EXPECT_EQ(ticks, 20);
    // The cast holds because recordingAudio was set in the options.
    auto& audio = static_cast<RecordingAudio&>(Director::getInstance().getAudio());
    std::vector<std::string> ops;
    for (const auto& e : audio.events)
        if (e.op == "pauseAll" || e.op == "resumeAll")
            ops.push_back(e.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"pauseAll", "resumeAll"}));
}

// The game stands still while its window is minimised, hidden or has lost a focus it had; a
// window the system never focuses (no window manager) plays all the same.
TEST_F(HeadlessApplication, TheWindowIsAwayWhileMinimisedHiddenOrOutOfAFocusItHad) {
    struct Step {
        SDL_WindowEventID event;
        bool away;
    };
    // The game stays away as long as one reason for it remains. In the fifth row the window is
    // minimised and then loses its focus, so restoring it clears only the first reason; in the
    // last, showing it leaves it minimised. In the first row no focus was ever gained, so losing
    // it counts for nothing.
    const std::vector<std::vector<Step>> runs = {
        {{SDL_WINDOWEVENT_FOCUS_LOST, false}, {SDL_WINDOWEVENT_FOCUS_LOST, false}},
        {{SDL_WINDOWEVENT_FOCUS_GAINED, false},
         {SDL_WINDOWEVENT_FOCUS_LOST, true},
         {SDL_WINDOWEVENT_FOCUS_GAINED, false}},
        {{SDL_WINDOWEVENT_HIDDEN, true}, {SDL_WINDOWEVENT_SHOWN, false}},
        {{SDL_WINDOWEVENT_MINIMIZED, true}, {SDL_WINDOWEVENT_RESTORED, false}},
        {{SDL_WINDOWEVENT_FOCUS_GAINED, false},
         {SDL_WINDOWEVENT_MINIMIZED, true},
         {SDL_WINDOWEVENT_FOCUS_LOST, true},
         {SDL_WINDOWEVENT_RESTORED, true}, // still without its focus
         {SDL_WINDOWEVENT_FOCUS_GAINED, false}},
        {{SDL_WINDOWEVENT_HIDDEN, true},
         {SDL_WINDOWEVENT_MINIMIZED, true},
         {SDL_WINDOWEVENT_SHOWN, true},
         {SDL_WINDOWEVENT_RESTORED, false}},
    };
    for (size_t run = 0; run < runs.size(); ++run) {
        RunOptions options;
        options.headless = true;
        options.recordingAudio = true;
        // A new application for each row, so a focus gained in one is not carried into the next.
        Application app(options);
        for (size_t i = 0; i < runs[run].size(); ++i) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = Uint8(runs[run][i].event);
            app.handleEvent(e);
            EXPECT_EQ(app.isInBackground(), runs[run][i].away) << "run " << run << " step " << i;
        }
    }
}

TEST_F(HeadlessApplication, F11AndAltEnterSwitchTheFullScreen) {
    RunOptions options;
    options.headless = true;
    Application app(options);
    const auto press = [&](SDL_Keycode key, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        app.handleEvent(e);
    };
    std::vector<Key> keys;
    app.onKey = [&](Key k) {
        keys.push_back(k);
        return true;
    };
    EXPECT_FALSE(app.isFullscreen());
    press(SDLK_F11, KMOD_NONE);
    EXPECT_TRUE(app.isFullscreen());
    press(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(app.isFullscreen());
    press(SDLK_RETURN, KMOD_NONE); // Enter alone is no window key
    press(SDLK_KP_ENTER, KMOD_RALT);
    // This also shows that plain Enter did nothing: had it switched, the keypad press would have
    // switched back to false.
    EXPECT_TRUE(app.isFullscreen());
    // None of the four presses so far, plain Enter included, may reach onKey.
    EXPECT_TRUE(keys.empty());
    press(SDLK_ESCAPE, KMOD_NONE);
    press(SDLK_AC_BACK, KMOD_NONE);
    EXPECT_EQ(keys, (std::vector<Key>{Key::Back, Key::Back}));
}

} // namespace
