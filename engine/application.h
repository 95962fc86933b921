#pragma once
// The program around the engine: a window (SDL's accelerated renderer where the machine has a
// GPU, our compositor elsewhere) or headless (our compositor, dummy audio).
#include "frame_loop.h"
#include "image.h"
#include "math.h"
#include "node.h"

#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace eng {

enum class Key;

struct RunOptions {
    Size frame{1136, 640}; // device frame in pixels
    // The window's shape when it is not the frame's (a phone held upright showing a landscape
    // frame); the frame is fitted and centred in it. Zero: the frame's own shape.
    Size window{0, 0};
    float windowScale = 0; // 0: fit the screen
    bool fullscreen = false;
    bool headless = false;
    double screenshotAt = -1; // virtual seconds; save the frame then quit
    std::string screenshotFile;
    double quitAt = -1;          // virtual seconds; quit (headless runs need an end)
    float fixedStep = 1.0f / 60; // virtual seconds per frame in headless runs
    // In a window too, every frame steps fixedStep, paced at that rate, whatever the clock
    // says: a replay plays frame for frame as its touches were recorded.
    bool steadyFrames = false;
    bool recordingAudio = false; // silent audio backend that records calls
    // Software drawing composes every frame whole instead of only where it changed.
    bool fullRedraw = false;
    std::string iconFile; // the window's icon (a PNG); empty: none
    // In a window: the wall-clock time of every frame presented, in milliseconds from the
    // first, one line a frame, written when the run ends (for the benchmarks). Empty: none.
    std::string presentLog;
    // The window's class, as the desktop's menu entry names it; empty: SDL's own (the
    // program's name).
    std::string windowClass;
    // The window is a web page's canvas: it keeps the size it was made with (the page scales
    // it to the page), and only the page going out of sight pauses the game, not a focus the
    // page gives to its own address bar.
    bool inPage = false;
};

// What going to the background (bg) or coming back does around `hook`, the game's own
// reaction: the touch in progress is cancelled and the sounds pause before the hook; they go
// on after it. The window's events come through here, and so do a harness's trips away.
void switchBackground(bool bg, const std::function<void()>& hook);

class Application {
public:
    explicit Application(RunOptions options);
    ~Application();
    // True when a display can be reached (SDL video initialises with a real driver).
    static bool displayAvailable();
    // A small window of the desktop's own with `text` and an OK button, for a program that
    // has no window of its own; waits until it is closed. False when none can be shown.
    static bool showMessage(const std::string& title, const std::string& text);
    // Opens the window or the offscreen surface, installs the renderer and the audio backend,
    // calls onLaunch, then loops until the window closes or quitAt passes, and calls onRunEnd.
    // Returns the exit code. In a browser a window's run returns to the page after onLaunch
    // and its frames go on from the page's; onRunEnd then comes when the run ends.
    int run(const std::function<void()>& onLaunch);
    // Once the run is over, with its exit code, before run() returns (where it does).
    std::function<void(int exitCode)> onRunEnd;
    void requestQuit(int exitCode = 0);
    // Called every frame after the director stepped (headless demo frames, autoplay).
    std::function<void(double now)> onFrame;
    // Window minimised/restored or focus lost/gained. Going away cancels the touch in
    // progress; while in the background the game does not step and its sounds are paused.
    std::function<void()> onEnterBackground;
    std::function<void()> onEnterForeground;
    // The back and menu keys (Escape is the back key); true when handled, else the running
    // scene gets them.
    std::function<bool(Key)> onKey;
    // The window's close button (or the desktop's close keys, Alt+F4); true when handled (the
    // game asks first), else the run ends. A quit from outside the window (a signal, the end
    // of the session) always ends the run.
    std::function<bool()> onWindowClose;
    // Every pass of the window's loop, in the background too (where the game stands still and
    // onFrame is not called): word from outside the program is looked at here.
    std::function<void()> onLoop;
    // Brings the window to the front (restored when minimised); nothing in a headless run.
    void raiseWindow();
    // One window or system event, as the loop hands it on: touches, keys (F11 and Alt+Enter
    // switch between the window and the full screen), focus, minimising and closing.
    void handleEvent(const SDL_Event& e);
    bool isFullscreen() const;
    // A picture over the whole game (a phone held upright shows one asking to be turned): while
    // it is set the game waits beneath it, not stepped and not touched, and every frame drawn
    // shows the picture over it. Null takes it away and the game goes on.
    void setCover(NodePtr cover);
    bool hasCover() const;
    bool isInBackground() const;
    bool isQuitRequested() const;
    // Draws the current frame now and returns its pixels (headless runs draw only the frames
    // they ask for); empty before run() set up the renderer.
    Image renderNow();
    // Saves the current frame: JPEG for a ".jpg"/".jpeg" path, PNG otherwise.
    bool saveFrame(const std::string& path);
    static Application* current();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
