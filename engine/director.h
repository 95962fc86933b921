#pragma once
// The one director: scenes, the virtual clock, screen geometry and the shared services.
#include "audio.h"
#include "files.h"
#include "scene.h"
#include "scheduler.h"
#include "texture.h"
#include "touch.h"
#include "user_defaults.h"

#include <deque>
#include <memory>
#include <vector>

namespace eng {

class Renderer;

class Director {
public:
    static Director& getInstance();
    // Drops scenes, caches and services so a test or a second run starts clean.
    void reset();

    // --- geometry: frame in pixels, design size, fixed-width fit -------------------------
    void setFrameSize(Size framePx) { frameSize_ = framePx; }
    Size getFrameSize() const { return frameSize_; }
    // The edges of the frame, in pixels, that a notch or a home indicator takes. The design
    // width spans the frame between the left and right insets; the world's origin is the
    // inner corner of the bottom-left insets, so the visible area starts left of and below it.
    struct Insets {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    void setSafeInsets(Insets px);
    Insets getSafeInsets() const { return insets_; }
    // Visible width equals the design width plus the side insets; the visible height follows
    // the frame's aspect.
    void setDesignResolutionSize(Size design);
    Size getDesignResolutionSize() const { return designSize_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getPixelsPerUnit() const; // width between the side insets / design width
    Size getWinSize() const { return getVisibleSize(); }

    // --- scenes ---------------------------------------------------------------------------
    // The first scene runs at once; every later change (replace, push, pop, or a second
    // runWithScene) takes effect at the next step(), after any fade in progress.
    void runWithScene(ScenePtr scene);
    // With fadeSeconds > 0 the old scene fades out to black and the new one fades in.
    void replaceScene(ScenePtr scene, float fadeSeconds = 0);
    void pushScene(ScenePtr scene);
    void popScene(float fadeSeconds = 0);
    Scene* getRunningScene() const;
    bool isInTransition() const;
    size_t sceneStackDepth() const { return stack_.size(); }

    // --- main loop ------------------------------------------------------------------------
    // Advances the virtual clock by dt: timers, actions, pending scene changes.
    void step(float dt);
    double now() const { return scheduler_.now(); }
    // Seconds of every frame stepped, paused ones too (an advert pauses the game while its
    // card takes touches): the clock touches are recorded and replayed on.
    double runTime() const { return runTime_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Sets the renderer's view to the frame, clears it black and draws the running scene (or
    // the fade) into the renderer's current target.
    void render(Renderer& renderer);
    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* getRenderer() const { return renderer_; }

    // --- input ----------------------------------------------------------------------------
    // Touch in frame pixels (origin top-left); converted to design units and delivered to the
    // running scene's touch delegate. One touch at a time; touches during a transition drop,
    // and a touch held when the scene changes is cancelled.
    void handleTouchPixels(TouchPhase phase, float xPx, float yPx, int id = 0);
    // Touch already in design units (tests, replays). phase: 0 began, 1 moved, 2 ended,
    // 3 cancelled.
    void handleTouch(TouchPhase phase, Vec2 designPoint, int id = 0);
    void handleKey(Key k); // to the running scene's keyHandler; dropped during a transition
    // Called for every delivered touch (recording) with the run time; may be empty.
    std::function<void(TouchPhase phase, Vec2 point, double time)> touchObserver;
    // The scene's touches have a new taker (a card over the screen, or the screen again when
    // the card goes): the touch in progress is cancelled for `previous`, which had it, and the
    // rest of that touch goes to nobody. Otherwise `previous` would wait for ever for its end.
    void touchDelegateReplaced(Scene& scene, TouchDelegate* previous);
    // The touch in progress ends as cancelled for whoever has it, and the rest of it goes to
    // nobody: its scene goes away, or the whole game does (the lift of a finger while the app
    // is in the background never comes).
    void cancelTouch();

    // --- services -------------------------------------------------------------------------
    Scheduler& getScheduler() { return scheduler_; }
    FileUtils& getFileUtils() { return files_; }
    TextureCache& getTextureCache() { return textures_; }
    SpriteFrameCache& getSpriteFrameCache() { return frames_; }
    Audio& getAudio();
    void setAudio(std::unique_ptr<Audio> audio);
    // Created on first use from the writable folder ("UserDefault.plist"-like file).
    UserDefaults& getUserDefaults();

private:
    Director();
    Size frameSize_{960, 640};
    Size designSize_{960, 640};
    Insets insets_;
    Scheduler scheduler_;
    FileUtils files_;
    TextureCache textures_;
    SpriteFrameCache frames_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<UserDefaults> defaults_;
    std::vector<ScenePtr> stack_;
    struct Transition;
    std::unique_ptr<Transition> transition_;
    // Scene changes wait for the next step (never inside the old scene's own callbacks) and for
    // a running transition to end; they apply in the order asked.
    struct SceneChange {
        enum class Kind { Replace, Push, Pop } kind;
        ScenePtr scene;
        float fadeSeconds = 0;
    };
    std::deque<SceneChange> pending_;
    void applyPendingChanges();
    void changeScene(const ScenePtr& from, const ScenePtr& to, float fadeSeconds, bool cleanupFrom);
    void finishTransition();
    Renderer* renderer_ = nullptr;
    bool paused_ = false;
    double runTime_ = 0;
    bool touchDown_ = false;
    bool touchClaimed_ = false; // the delegate accepted the touch at began
    int touchId_ = 0;
    Vec2 touchStart_, touchLast_;
    std::weak_ptr<Scene> touchScene_;
};

} // namespace eng
