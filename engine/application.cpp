#include "application.h"

#include "audio.h"
#include "background_work.h"
#include "compositor.h"
#include "director.h"
#include "frame_loop.h"
#include "gpu_probe.h"
#include "heap.h"
#include "letterbox.h"
#include "log.h"
#include "renderer.h"
#include "sdl_renderer.h"
#include "touch.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace eng {

namespace {

// The application constructed last; the destructor clears it only if it still points at the one
// being destroyed.
Application* g_current = nullptr;

// The signal that asked the run to stop, 0 while none has; the loops read it every frame.
std::atomic<int> g_stopSignal{0};
constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

void onStopSignal(int signal) {
    g_stopSignal.store(signal);
}

// SIGTERM, SIGINT and SIGHUP end the run as closing the window does, in a window or not, so
// whatever a quit saves is saved; the handlers the process had come back when the run ends.
class StopSignals {
public:
    StopSignals() {
        g_stopSignal.store(0);
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < std::size(kStopSignals); ++i)
            sigaction(kStopSignals[i], &action, &previous_[i]);
    }
    ~StopSignals() {
        for (size_t i = 0; i < std::size(kStopSignals); ++i)
            sigaction(kStopSignals[i], &previous_[i], nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction previous_[std::size(kStopSignals)]{};
};

// Ignores case, so "Shot.JPG" ends with ".jpg". The length test keeps the iterator from going
// before the start of a short name.
bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (s.size() < n)
        return false;
    return std::equal(s.end() - long(n), s.end(), suffix,
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

} // namespace

struct Application::Impl {
    RunOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    bool videoStarted = false;
    bool quit = false;
    int exitCode = 0;
    bool background = false;
    // Why the game is away; it plays while none holds. A focus only counts once the window
    // has had it: a window the system never focuses (no window manager) still plays.
    bool minimised = false, hidden = false, focusLost = false, hadFocus = false,
         systemBackground = false;
    bool mouseDown = false;
    NodePtr cover; // drawn over the game, which waits beneath it
    bool vsync = false;
    bool composed = false;         // our compositor draws the window's pixels, not an SDL renderer
    double elapsed = 0;            // seconds of the run, as fed to the director
    std::vector<Uint64> presented; // when each frame was presented, for the present log

    // At least 1, so that an unset size still gives a frame that can be created and divided by.
    int frameWidth() const { return std::max(1, int(std::lround(options.frame.width))); }
    int frameHeight() const { return std::max(1, int(std::lround(options.frame.height))); }

    bool openWindow();
    // A touch at a point of the window, handed to the director in frame pixels (SDL's
    // renderer maps the point itself; our compositor leaves it to us).
    void touchAt(TouchPhase phase, float x, float y, int id = 0) const;
    void setIcon();
    void toggleFullscreen();
    void handle(const SDL_Event& e, Application& app);
    void setBackground(bool bg, Application& app);
    void windowEvent(Uint8 event, Application& app);
    // After each step: the frame the run asked to keep, and the end of the run.
    void checkEnd(Application& app);
    void writePresentLog() const;
    // One frame of a window: its events, a step, the drawing; and how long to wait for the
    // next one.
    FrameWait windowFrame(Application& app);
    Uint64 last = 0; // the performance counter at the last frame
};

void Application::Impl::writePresentLog() const {
    if (options.presentLog.empty())
        return;
    FILE* out = std::fopen(options.presentLog.c_str(), "w");
    if (!out) {
        warnf("application: cannot write the present log %s", options.presentLog.c_str());
        return;
    }
    const double frequency = double(SDL_GetPerformanceFrequency());
    for (Uint64 when : presented)
        std::fprintf(out, "%.3f\n", double(when - presented.front()) * 1000 / frequency);
    if (std::fclose(out) != 0)
        warnf("application: cannot write the present log %s", options.presentLog.c_str());
}

bool Application::Impl::openWindow() {
    GpuProbe gpu; // asks aside while the window opens here
    // Closing the window is a request the game answers (it may ask first), not a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The desktop matches the window to its menu entry by this class (X11's WM_CLASS,
    // Wayland's app id); a class set in the environment stays.
    if (!options.windowClass.empty()) {
        ::setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
        ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        warnf("application: cannot start video: %s", SDL_GetError());
        return false;
    }
    videoStarted = true;
    const int fw = frameWidth(), fh = frameHeight();
    const bool ownShape = options.window.width > 0 && options.window.height > 0;
    const int ww = ownShape ? int(std::lround(options.window.width)) : fw;
    const int wh = ownShape ? int(std::lround(options.window.height)) : fh;
    float scale = options.windowScale;
    if (scale <= 0) {
        SDL_Rect usable{0, 0, ww, wh};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
            usable = {0, 0, ww, wh};
        scale = std::min({1.0f, float(usable.w) / float(ww), float(usable.h) / float(wh)});
    }
    Uint32 flags = options.inPage ? 0 : SDL_WINDOW_RESIZABLE;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow("Bubbly Wheels", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              std::max(1, int(std::lround(float(ww) * scale))),
                              std::max(1, int(std::lround(float(wh) * scale))), flags);
    if (!window) {
        warnf("application: cannot open the window: %s", SDL_GetError());
        return false;
    }
    // Without a GPU our own compositor draws straight into the window's pixels: software
    // OpenGL would spend several cores on what we draw in part of one.
    if (gpu.answer().value_or(true)) {
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (sdl && !drawsOnGpu(sdl)) {
            SDL_DestroyRenderer(sdl);
            sdl = nullptr;
        }
    }
    if (!sdl) {
        renderer = createWindowCompositor(window, fw, fh, options.fullRedraw);
        if (!SDL_GetWindowSurface(window)) {
            warnf("application: cannot draw in the window: %s", SDL_GetError());
            renderer.reset();
            return false;
        }
        composed = true;
        logf("application: window %dx%d for a %dx%d frame, composed in software",
             int(float(ww) * scale), int(float(wh) * scale), fw, fh);
    } else {
        // The game draws in frame pixels; SDL scales them to the window (fitted and centred
        // when the window has another shape) and maps the mouse back.
        SDL_RenderSetLogicalSize(sdl, fw, fh);
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdl, &info);
        vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        logf("application: window %dx%d for a %dx%d frame, renderer %s", int(float(ww) * scale),
             int(float(wh) * scale), fw, fh, info.name ? info.name : "?");
        renderer = createSdlRenderer(sdl, fw, fh);
    }
    setIcon();
    return true;
}

void Application::Impl::touchAt(TouchPhase phase, float x, float y, int id) const {
    if (cover)
        return;
    Vec2 p{x, y};
    if (composed && window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        p = Letterbox::fit(frameWidth(), frameHeight(), w, h).toFrame(p);
    }
    Director::getInstance().handleTouchPixels(phase, p.x, p.y, id);
}

void Application::Impl::setIcon() {
    if (options.iconFile.empty())
        return;
    auto icon = Image::load(options.iconFile); // logs its own failure
    if (!icon)
        return;
    // The surface borrows the icon's pixels without copying, so icon has to outlive it. A row
    // takes width * 4 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon->rgba.data(), icon->width, icon->height, 32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

void Application::Impl::toggleFullscreen() {
    options.fullscreen = !options.fullscreen;
    if (window && SDL_SetWindowFullscreen(window, options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP
                                                                     : 0) != 0)
        warnf("application: cannot switch the full screen: %s", SDL_GetError());
}

void switchBackground(bool bg, const std::function<void()>& hook) {
    Director& director = Director::getInstance();
    // Nothing plays on while nobody looks; the game hears of it with its sounds already
    // paused, and hears of the return before they go on. The release of a button or the lift
    // of a finger happens where the game cannot see it: the touch ends here.
    if (bg) {
        director.cancelTouch();
        director.getAudio().pauseAll();
    }
    if (hook)
        hook();
    if (!bg)
        director.getAudio().resumeAll();
}

void Application::Impl::setBackground(bool bg, Application& app) {
    if (bg == background)
        return;
    background = bg;
    // The pointer moves no tool until its button is pressed again.
    if (bg)
        mouseDown = false;
    switchBackground(bg, bg ? app.onEnterBackground : app.onEnterForeground);
}

void Application::Impl::windowEvent(Uint8 event, Application& app) {
    switch (event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        minimised = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        minimised = false;
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        hidden = true;
        break;
    case SDL_WINDOWEVENT_SHOWN:
        hidden = false;
        break;
    // A page's canvas loses the focus to the page around it while still in sight.
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        hadFocus = !options.inPage;
        focusLost = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focusLost = hadFocus;
        break;
    default:
        return;
    }
    setBackground(minimised || hidden || focusLost || systemBackground, app);
}

void Application::Impl::handle(const SDL_Event& e, Application& app) {
    Director& d = Director::getInstance();
    switch (e.type) {
    case SDL_QUIT:
        quit = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            mouseDown = true;
            touchAt(TouchPhase::Began, float(e.button.x), float(e.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
            touchAt(TouchPhase::Moved, float(e.motion.x), float(e.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (mouseDown && e.button.button == SDL_BUTTON_LEFT &&
            e.button.which != SDL_TOUCH_MOUSEID) {
            mouseDown = false;
            touchAt(TouchPhase::Ended, float(e.button.x), float(e.button.y));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions come normalised to the drawn frame (SDL's renderer maps them to its
        // logical size) or, when we compose, to the window.
        const TouchPhase phase = e.type == SDL_FINGERDOWN     ? TouchPhase::Began
                                 : e.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                              : TouchPhase::Ended;
        if (cover)
            break;
        if (composed && window) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            touchAt(phase, e.tfinger.x * float(w), e.tfinger.y * float(h),
                    int(e.tfinger.fingerId & 0x7fff));
        } else {
            d.handleTouchPixels(phase, e.tfinger.x * float(frameWidth()),
                                e.tfinger.y * float(frameHeight()),
                                int(e.tfinger.fingerId & 0x7fff));
        }
        break;
    }
    case SDL_KEYDOWN: {
        if (e.key.repeat)
            break;
        const SDL_Keycode key = e.key.keysym.sym;
        const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
        if (key == SDLK_F11 || (enter && (e.key.keysym.mod & KMOD_ALT))) {
            toggleFullscreen();
            break;
        }
        const bool back = key == SDLK_ESCAPE || key == SDLK_AC_BACK;
        if (!back && key != SDLK_MENU)
            break;
        const Key k = back ? Key::Back : Key::Menu;
        if (!app.onKey || !app.onKey(k))
            d.handleKey(k);
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE && (!app.onWindowClose || !app.onWindowClose()))
            quit = true;
        if (renderer && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                         e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            renderer->windowExposed();
        windowEvent(e.window.event, app);
        break;
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        systemBackground = e.type == SDL_APP_DIDENTERBACKGROUND;
        setBackground(minimised || hidden || focusLost || systemBackground, app);
        break;
    default:
        break;
    }
}

void Application::Impl::checkEnd(Application& app) {
    constexpr double kEpsilon = 1e-6; // fixed steps add up to a hair under the mark
    if (options.screenshotAt >= 0 && elapsed + kEpsilon >= options.screenshotAt) {
        const std::string file =
            options.screenshotFile.empty() ? "screenshot.png" : options.screenshotFile;
        if (app.saveFrame(file)) {
            logf("application: saved the frame at %.2f s to %s", elapsed, file.c_str());
        } else {
            warnf("application: the frame at %.2f s could not be saved to %s", elapsed,
                  file.c_str());
            exitCode = 1;
        }
        quit = true;
    }
    if (options.quitAt >= 0 && elapsed + kEpsilon >= options.quitAt)
        quit = true;
    if (const int signal = g_stopSignal.load(); signal != 0 && !quit) {
        logf("application: stopping on signal %d (%s)", signal, strsignal(signal));
        exitCode = 128 + signal;
        quit = true;
    }
}

Application::Application(RunOptions options) : impl_(std::make_unique<Impl>()) {
    keepHeapSmall();
    impl_->options = std::move(options);
    g_current = this;
}

Application::~Application() {
    finishBackgroundWork(); // a picture being saved is whole on disk before the run ends
    Director& d = Director::getInstance();
    if (impl_->renderer && d.getRenderer() == impl_->renderer.get())
        d.setRenderer(nullptr);
    impl_->renderer.reset();
    if (impl_->sdl)
        SDL_DestroyRenderer(impl_->sdl);
    if (impl_->window)
        SDL_DestroyWindow(impl_->window);
    if (impl_->videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    if (g_current == this)
        g_current = nullptr;
}

Application* Application::current() {
    return g_current;
}

bool Application::showMessage(const std::string& title, const std::string& text) {
    // SDL reaches the display's message windows through its video driver; a signal still
    // ends the program while the message waits, as it would without SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        warnf("application: no display for a message: %s", SDL_GetError());
        return false;
    }
    const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(),
                                                text.c_str(), nullptr) == 0;
    if (!shown)
        warnf("application: cannot show a message: %s", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}

bool Application::displayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL's dummy and offscreen drivers start without a screen, so a successful start alone proves
    // nothing.
    const bool real = driver && std::strcmp(driver, "dummy") != 0 &&
                      std::strcmp(driver, "offscreen") != 0 && SDL_GetNumVideoDisplays() > 0;
    // SDL counts its subsystem starts, so this does not close the video of a running application.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

// Sets the flag that run tests before each frame, so the current frame is finished first. run
// clears it on entry: a request made earlier is lost, while one from onLaunch ends the run without
// a frame.
void Application::requestQuit(int exitCode) {
    impl_->quit = true;
    impl_->exitCode = exitCode;
}

int Application::run(const std::function<void()>& onLaunch) {
    Impl& m = *impl_;
    Director& d = Director::getInstance();
    m.quit = false;
    m.elapsed = 0;
    const StopSignals stopSignals;
    if (m.options.headless) {
        if (!m.options.recordingAudio)
            setenv("SDL_AUDIODRIVER", "dummy", 0); // no sound card needed, nothing heard
        auto compositor = createCompositor(m.frameWidth(), m.frameHeight());
        compositor->setFullRedraw(m.options.fullRedraw);
        m.renderer = std::move(compositor);
    } else if (!m.openWindow()) {
        return 1;
    }
    d.setFrameSize({float(m.frameWidth()), float(m.frameHeight())});
    d.setRenderer(m.renderer.get());
    if (m.options.recordingAudio)
        d.setAudio(std::make_unique<RecordingAudio>());
    else
        d.setAudio(createMixerAudio());
    if (onLaunch)
        onLaunch();

    const float step = m.options.fixedStep > 0 ? m.options.fixedStep : 1.0f / 60;
    if (m.options.headless) {
        if (m.options.screenshotAt < 0 && m.options.quitAt < 0)
            logLine("application: headless run without an end; it stops on requestQuit");
        while (!m.quit) {
            if (!m.background && !m.cover)
                d.step(step);
            m.elapsed += step;
            // Frame for frame the same on any machine: what was saved in the background is
            // done by the next frame.
            finishBackgroundWork();
            if (onFrame)
                onFrame(m.elapsed);
            m.checkEnd(*this);
        }
        if (onRunEnd)
            onRunEnd(m.exitCode);
        return m.exitCode;
    }

    m.last = SDL_GetPerformanceCounter();
    runFrames([this] { return impl_->windowFrame(*this); },
              [this] {
                  impl_->writePresentLog();
                  if (onRunEnd)
                      onRunEnd(impl_->exitCode);
              });
    return m.exitCode;
}

FrameWait Application::Impl::windowFrame(Application& app) {
    Director& d = Director::getInstance();
    const double frequency = double(SDL_GetPerformanceFrequency());
    const float step = options.fixedStep > 0 ? options.fixedStep : 1.0f / 60;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handle(e, app);
    if (app.onLoop)
        app.onLoop();
    const Uint64 now = SDL_GetPerformanceCounter();
    // A long stall (debugger, dragged window) counts as one ordinary long frame.
    const float dt =
        options.steadyFrames ? step : float(std::min(0.1, double(now - last) / frequency));
    last = now;
    if (quit)
        return {0, false, true};
    if (background) {
        // Out of sight the game stands still and spends no CPU, but a stop signal still ends it.
        checkEnd(app);
        return quit ? FrameWait{0, false, true} : FrameWait{0.1, true, false};
    }
    if (!cover)
        d.step(dt);
    elapsed += dt;
    if (options.steadyFrames)
        finishBackgroundWork(); // a replay answers on the same frames as it was recorded
    if (app.onFrame)
        app.onFrame(elapsed);
    checkEnd(app);
    d.render(*renderer);
    if (cover)
        cover->visit(*renderer, Affine::identity());
    renderer->present();
    if (!options.presentLog.empty())
        presented.push_back(SDL_GetPerformanceCounter());
    if (quit)
        return {0, false, true};
    // Without vsync, frames are paced as the display would pace them; steady frames at their
    // own step.
    const double frameSeconds = double(SDL_GetPerformanceCounter() - now) / frequency;
    const double frameTime = options.steadyFrames ? double(step) : vsync ? 1.0 / 120 : 1.0 / 60;
    return {std::max(0.0, frameTime - frameSeconds), false, false};
}

void Application::handleEvent(const SDL_Event& e) {
    impl_->handle(e, *this);
}

void Application::raiseWindow() {
    SDL_Window* window = impl_->window;
    if (!window)
        return;
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
    logLine("application: the window was brought to the front");
}

bool Application::isFullscreen() const {
    return impl_->options.fullscreen;
}

void Application::setCover(NodePtr cover) {
    // The finger on the game when the cover comes never lifts there.
    if (cover && !impl_->cover)
        Director::getInstance().cancelTouch();
    impl_->cover = std::move(cover);
}

bool Application::hasCover() const {
    return impl_->cover != nullptr;
}

bool Application::isInBackground() const {
    return impl_->background;
}

bool Application::isQuitRequested() const {
    return impl_->quit;
}

Image Application::renderNow() {
    Impl& m = *impl_;
    if (!m.renderer)
        return Image();
    Director& d = Director::getInstance();
    const auto draw = [&] {
        d.render(*m.renderer);
        if (m.cover)
            m.cover->visit(*m.renderer, Affine::identity());
    };
    if (m.options.headless) {
        draw();
        return m.renderer->readPixels();
    }
    // The window's pixels are scaled to its size; draw the frame itself offscreen instead.
    m.renderer->beginOffscreen(m.frameWidth(), m.frameHeight(), d.getPixelsPerUnit(),
                               d.getVisibleOrigin());
    draw();
    return m.renderer->endOffscreen();
}

bool Application::saveFrame(const std::string& path) {
    const Image frame = renderNow();
    if (frame.empty()) {
        logf("application: no frame to save to %s", path.c_str());
        return false;
    }
    // JPEG for its two endings; any other name, even one without an ending, is written as PNG.
    return endsWith(path, ".jpg") || endsWith(path, ".jpeg") ? frame.saveJPEG(path)
                                                             : frame.savePNG(path);
}

} // namespace eng
