/*
 * Keeps the stack of scenes and drives them: step() advances time, the scheduler and any fade,
 * render() draws the running scene or the fade, and the touch handlers pass one finger's events to
 * the scene it went down on. Once a scene runs, changes to the stack are only queued; step()
 * applies them before and after the scheduler's update, so scenes are not swapped in the middle of
 * their own callbacks. While a fade runs, queued changes wait and new touches and keys are
 * dropped.
 */
#include "director.h"

#include "log.h"
#include "renderer.h"
#include "sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kEpsilon = 1e-5f;
constexpr const char* kUserDefaultsFile = "UserDefault.xml";
} // namespace

// A fade through black: the old scene darkens over the first half, the new one brightens over
// the second.
struct Director::Transition {
    // Holds both scenes for the length of the fade; a replaced or popped scene has already left
    // the stack by then.
    ScenePtr from, to;
    float duration = 0;
    float elapsed = 0;
    bool cleanupFrom = true;
    // The duration is above zero here, since changeScene() starts a transition only for a positive
    // fade.
    float progress() const { return std::clamp(elapsed / duration, 0.0f, 1.0f); }
};

Director& Director::getInstance() {
    // Never destroyed: nodes held in other static objects may still reach it at exit.
    static Director* instance = new Director();
    return *instance;
}

Director::Director() = default;

// Returns the director to its starting state. The order matters: the touch is cancelled and the
// scenes exit while the scheduler, textures and audio still exist, and only then are those
// cleared.
void Director::reset() {
    pending_.clear();
    cancelTouch();
    // With the stack moved out first, exit code that asks for the running scene gets null rather
    // than a scene being torn down.
    std::vector<ScenePtr> scenes = std::move(stack_);
    stack_.clear();
    if (auto t = std::move(transition_)) {
        // A scene fading out after a replace or pop is no longer on the stack, so it is added here
        // to get its exit and cleanup. After a push it is still there and must not get them twice.
        if (std::find(scenes.begin(), scenes.end(), t->from) == scenes.end())
            scenes.push_back(t->from);
    }
    transition_.reset();
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        (*it)->dispatchExitTransitionDidStart();
        (*it)->dispatchExit();
        (*it)->cleanup();
    }
    scenes.clear();
    pending_.clear(); // the scenes' own exit code may have asked for changes
    scheduler_.reset();
    textures_.removeAllTextures();
    frames_.removeSpriteFrames();
    audio_.reset();
    defaults_.reset();
    files_ = FileUtils{};
    frameSize_ = {960, 640};
    designSize_ = {960, 640};
    insets_ = {};
    renderer_ = nullptr;
    paused_ = false;
    runTime_ = 0;
    touchDown_ = touchClaimed_ = false;
    touchId_ = 0;
    touchStart_ = touchLast_ = {};
    touchScene_.reset();
    touchObserver = nullptr;
}

// --- geometry -----------------------------------------------------------------------------

void Director::setDesignResolutionSize(Size design) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative sizes.
    if (!(design.width > 0) || !(design.height > 0)) {
        logf("Director: design size %gx%g ignored", double(design.width), double(design.height));
        return;
    }
    designSize_ = design;
}

void Director::setSafeInsets(Insets px) {
    // Negative, NaN and huge values each become 0 on their own, without discarding the other
    // sides.
    const auto sane = [](float v) { return v > 0 && v < 1e5f ? v : 0.0f; };
    insets_ = {sane(px.left), sane(px.top), sane(px.right), sane(px.bottom)};
    // Insets that leave no screen between them are not believed.
    if (insets_.left + insets_.right >= frameSize_.width * 0.5f ||
        insets_.top + insets_.bottom >= frameSize_.height * 0.5f) {
        logf("Director: safe insets %g,%g,%g,%g ignored for a %gx%g frame", double(insets_.left),
             double(insets_.top), double(insets_.right), double(insets_.bottom),
             double(frameSize_.width), double(frameSize_.height));
        insets_ = {};
    }
}

// The scale comes from the width alone. With a design width of 960, a frame 960 wide and side
// insets of 60 each, it is 840 / 960 = 0.875 pixels per unit; the visible width is then 960 /
// 0.875, about 1097 units, and the origin's x about -69. The fallback of 1 keeps callers from
// dividing by zero.
float Director::getPixelsPerUnit() const {
    const float width = frameSize_.width - insets_.left - insets_.right;
    if (!(designSize_.width > 0) || !(width > 0))
        return 1;
    return width / designSize_.width;
}

Size Director::getVisibleSize() const {
    const float ppu = getPixelsPerUnit();
    return {frameSize_.width / ppu, frameSize_.height / ppu};
}

// The fit keeps the whole design width between the side insets and shows as much height as
// the frame has; the insets lie left of and below the world origin.
Vec2 Director::getVisibleOrigin() const {
    const float ppu = getPixelsPerUnit();
    return {-insets_.left / ppu, -insets_.bottom / ppu};
}

// --- scenes -------------------------------------------------------------------------------

Scene* Director::getRunningScene() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

bool Director::isInTransition() const {
    return transition_ != nullptr;
}

void Director::runWithScene(ScenePtr scene) {
    if (!scene) {
        logLine("Director: runWithScene without a scene");
        return;
    }
    // With anything running, fading or queued this becomes a replace. replaceScene() calls back
    // only when all three are empty, so the two cannot call each other endlessly.
    if (!stack_.empty() || transition_ || !pending_.empty()) {
        replaceScene(std::move(scene));
        return;
    }
    // On the stack before it enters, so the scene's own enter code already sees it as the running
    // one.
    stack_.push_back(scene);
    scene->dispatchEnter();
    scene->dispatchEnterTransitionDidFinish();
}

void Director::replaceScene(ScenePtr scene, float fadeSeconds) {
    if (!scene) {
        logLine("Director: replaceScene without a scene");
        return;
    }
    if (stack_.empty() && !transition_ && pending_.empty()) {
        runWithScene(std::move(scene));
        return;
    }
    pending_.push_back({SceneChange::Kind::Replace, std::move(scene), fadeSeconds});
}

void Director::pushScene(ScenePtr scene) {
    if (!scene) {
        logLine("Director: pushScene without a scene");
        return;
    }
    if (stack_.empty() && !transition_ && pending_.empty()) {
        runWithScene(std::move(scene));
        return;
    }
    pending_.push_back({SceneChange::Kind::Push, std::move(scene), 0});
}

void Director::popScene(float fadeSeconds) {
    // Always queued, even with an empty queue. Whether there is a scene below to return to is
    // decided when the change is applied, as earlier changes in the queue may alter the stack.
    pending_.push_back({SceneChange::Kind::Pop, nullptr, fadeSeconds});
}

// Changes asked together apply together: after "pop, pop, replace" only the final scene
// enters, and scenes dropped on the way are cleaned up without entering. A change with a fade
// ends the batch, since its fade starts from the scene shown at that moment.
void Director::applyPendingChanges() {
    // Loops because the enter and exit code run by changeScene() may queue more changes; a fade
    // that starts stops it, and the rest waits for the fade's end.
    while (!transition_ && !pending_.empty()) {
        const ScenePtr from = stack_.empty() ? nullptr : stack_.back();
        std::vector<ScenePtr> dropped;
        float fade = 0;
        // With A, B, C on the stack, "pop, pop, replace by D" drops C, B and A and leaves D. C,
        // the scene on show, is exited and cleaned up by changeScene(); B and A only get the
        // cleanup below.
        while (!pending_.empty() && fade <= 0) {
            SceneChange change = std::move(pending_.front());
            pending_.pop_front();
            switch (change.kind) {
            case SceneChange::Kind::Replace:
                // Each `continue` here goes on to the next queued change and skips the fade
                // assignment, so an ignored change neither ends the batch nor lends it its fade.
                if (!stack_.empty() && stack_.back() == change.scene)
                    continue;
                if (std::find(stack_.begin(), stack_.end(), change.scene) != stack_.end()) {
                    logLine("Director: replaceScene with a scene lower on the stack, ignored");
                    continue;
                }
                if (!stack_.empty()) {
                    dropped.push_back(stack_.back());
                    stack_.pop_back();
                }
                stack_.push_back(change.scene);
                break;
            case SceneChange::Kind::Push:
                if (std::find(stack_.begin(), stack_.end(), change.scene) != stack_.end()) {
                    logLine("Director: pushScene of a scene already on the stack, ignored");
                    continue;
                }
                stack_.push_back(change.scene);
                break;
            case SceneChange::Kind::Pop:
                if (stack_.size() < 2) {
                    logLine("Director: popScene with no scene below the running one, ignored");
                    continue;
                }
                dropped.push_back(stack_.back());
                stack_.pop_back();
                break;
            }
            fade = change.fadeSeconds;
        }
        const ScenePtr to = stack_.back();
        // After a push the old scene stays on the stack and must keep its state for the way back,
        // so it is exited but not cleaned up.
        const bool fromStays = std::find(stack_.begin(), stack_.end(), from) != stack_.end();
        if (to != from)
            changeScene(from, to, fade, !fromStays);
        for (auto& scene : dropped) {
            // A dropped scene may have been pushed again later in the same batch, so the final
            // stack decides. The scene that was on show is left to changeScene() or
            // finishTransition(), which avoids a second cleanup.
            const bool stillUsed = scene == from || scene == to ||
                                   std::find(stack_.begin(), stack_.end(), scene) != stack_.end();
            if (!stillUsed)
                scene->cleanup(); // covered earlier (already exited) or never shown
        }
    }
}

void Director::changeScene(const ScenePtr& from, const ScenePtr& to, float fadeSeconds,
                           bool cleanupFrom) {
    // Before any exit call, so the old scene's delegate hears of the cancelled touch while the
    // scene is still entered.
    cancelTouch();
    if (fadeSeconds > 0 && from) {
        transition_ = std::make_unique<Transition>();
        transition_->from = from;
        transition_->to = to;
        transition_->duration = fadeSeconds;
        transition_->cleanupFrom = cleanupFrom;
        // During a fade both scenes are entered. The old one's exit and cleanup and the new one's
        // final enter call wait for finishTransition().
        from->dispatchExitTransitionDidStart();
        to->dispatchEnter();
        return;
    }
    if (from) {
        from->dispatchExitTransitionDidStart();
        from->dispatchExit();
        if (cleanupFrom)
            from->cleanup();
    }
    to->dispatchEnter();
    to->dispatchEnterTransitionDidFinish();
}

void Director::finishTransition() {
    // Moved to a local first: the callbacks below then see no transition, while both scenes stay
    // alive until the function returns.
    auto t = std::move(transition_);
    transition_.reset();
    t->from->dispatchExit();
    if (t->cleanupFrom)
        t->from->cleanup();
    t->to->dispatchEnterTransitionDidFinish();
}

// --- main loop ----------------------------------------------------------------------------

void Director::step(float dt) {
    // Negative and NaN steps count as zero, so the run time never goes backwards.
    if (!(dt > 0))
        dt = 0;
    // The run time goes on while paused; scene changes, the scheduler and fades do not.
    runTime_ += dt;
    if (paused_)
        return;
    applyPendingChanges();
    scheduler_.update(dt);
    if (transition_) {
        transition_->elapsed += dt;
        // The small tolerance absorbs rounding in the summed steps, which could otherwise leave a
        // fade just short of its duration and cost it one more frame.
        if (transition_->elapsed + kEpsilon >= transition_->duration)
            finishTransition();
    }
    // Applies what the scheduler's callbacks or the end of a fade asked for, so the next render()
    // already shows it. A fade begun here starts counting with the next step.
    applyPendingChanges();
}

void Director::render(Renderer& renderer) {
    renderer.setView(getPixelsPerUnit(), getVisibleOrigin(), int(frameSize_.width),
                     int(frameSize_.height));
    renderer.clear({0, 0, 0, 255});
    if (!transition_) {
        if (Scene* s = getRunningScene())
            s->visit(renderer, Affine::identity());
        return;
    }
    const float p = transition_->progress();
    Scene* shown = p < 0.5f ? transition_->from.get() : transition_->to.get();
    shown->visit(renderer, Affine::identity());
    // Peaks at the halfway point, where the scenes are swapped, so the swap happens under full
    // black. At progress 0.25 the old scene lies under alpha 128 (0.5 * 255, rounded), and at 0.75
    // the new one does.
    const float darkness = p < 0.5f ? p * 2 : (1 - p) * 2;
    const Color4B black{0, 0, 0, uint8_t(std::lround(std::clamp(darkness, 0.0f, 1.0f) * 255))};
    // The quad spans the whole frame, the strips under the insets included.
    const Vec2 o = getVisibleOrigin();
    const Size v = getVisibleSize();
    const Vertex quad[4] = {{{o.x, o.y}, {0, 0}, black},
                            {{o.x + v.width, o.y}, {1, 0}, black},
                            {{o.x + v.width, o.y + v.height}, {1, 1}, black},
                            {{o.x, o.y + v.height}, {0, 1}, black}};
    renderer.drawQuad(nullptr, quad, BlendMode::Alpha);
}

// --- input --------------------------------------------------------------------------------

void Director::handleTouchPixels(TouchPhase phase, float xPx, float yPx, int id) {
    const float ppu = getPixelsPerUnit();
    const Vec2 o = getVisibleOrigin();
    // Pixel rows count down from the top and world units up from the bottom, hence the flip: in a
    // frame 640 high at scale 1 without insets, row 0 becomes y = 640 and row 640 becomes 0.
    handleTouch(phase, {o.x + xPx / ppu, o.y + (frameSize_.height - yPx) / ppu}, id);
}

void Director::handleTouch(TouchPhase tp, Vec2 designPoint, int id) {
    if (tp == TouchPhase::Began) {
        if (touchDown_ || stack_.empty() || transition_)
            return; // one finger at a time; nothing is touched while scenes change
        ScenePtr scene = stack_.back();
        touchDown_ = true;
        touchClaimed_ = false;
        touchId_ = id;
        touchStart_ = touchLast_ = designPoint;
        touchScene_ = scene;
        if (touchObserver)
            touchObserver(tp, designPoint, runTime_);
        Touch t{id, designPoint, designPoint, designPoint};
        TouchDelegate* d = scene->getTouchDelegate();
        // Only a delegate that returns true here gets the rest of this finger's events; the
        // observer hears them either way.
        touchClaimed_ = d && d->onTouchBegan(t);
        return;
    }
    if (!touchDown_ || id != touchId_)
        return;
    // Built before touchLast_ is overwritten, so it carries the new point, the previous one and
    // the start.
    Touch t{id, designPoint, touchLast_, touchStart_};
    touchLast_ = designPoint;
    // Cleared before the early returns and the callback, so a finger lifted during a fade still
    // frees the slot for the next touch, and a handler that ends up in cancelTouch() does not
    // cause a second, cancelling call.
    if (tp != TouchPhase::Moved)
        touchDown_ = false;
    if (transition_)
        return;
    if (touchObserver)
        touchObserver(tp, designPoint, runTime_);
    // The scene is held weakly between events; the local pointer keeps it alive through the
    // callback even if the callback drops it elsewhere.
    ScenePtr scene = touchScene_.lock();
    if (!touchClaimed_ || !scene || scene.get() != getRunningScene())
        return;
    TouchDelegate* d = scene->getTouchDelegate();
    if (!d)
        return;
    switch (tp) {
    case TouchPhase::Moved:
        d->onTouchMoved(t);
        break;
    case TouchPhase::Ended:
        d->onTouchEnded(t);
        break;
    case TouchPhase::Cancelled:
        d->onTouchCancelled(t);
        break;
    case TouchPhase::Began:
        break;
    }
}

// Cancelled, so the scene's widgets can put dragged things back.
void Director::cancelTouch() {
    if (!touchDown_)
        return;
    // Both flags are cleared before the delegate is called, so a nested call finds nothing left to
    // cancel.
    touchDown_ = false;
    ScenePtr scene = touchScene_.lock();
    if (!touchClaimed_ || !scene)
        return;
    touchClaimed_ = false;
    if (TouchDelegate* d = scene->getTouchDelegate()) {
        Touch t{touchId_, touchLast_, touchLast_, touchStart_};
        d->onTouchCancelled(t);
    }
}

// The delegate that claimed the finger gets the cancel, and its successor gets nothing of that
// touch. touchDown_ stays set, so a second finger is still refused until the first one lifts.
void Director::touchDelegateReplaced(Scene& scene, TouchDelegate* previous) {
    if (!touchDown_ || !touchClaimed_ || touchScene_.lock().get() != &scene)
        return;
    touchClaimed_ = false;
    if (previous) {
        Touch t{touchId_, touchLast_, touchLast_, touchStart_};
        previous->onTouchCancelled(t);
    }
}

void Director::handleKey(Key k) {
    if (stack_.empty() || transition_)
        return;
    ScenePtr scene = stack_.back();
    // The handler is copied before the call, so it may replace or clear the scene's keyHandler
    // while it runs.
    if (auto handler = scene->keyHandler)
        handler(k);
}

// --- services -----------------------------------------------------------------------------

Audio& Director::getAudio() {
    // Created on first use, and again after reset() or after setAudio() was given null.
    if (!audio_)
        audio_ = std::make_unique<RecordingAudio>();
    return *audio_;
}

void Director::setAudio(std::unique_ptr<Audio> audio) {
    audio_ = std::move(audio);
}

UserDefaults& Director::getUserDefaults() {
    if (!defaults_) {
        if (files_.getWritablePath().empty()) {
            logLine("Director: no writable folder set; user defaults go to the working folder");
            files_.setWritablePath("./");
        }
        // The path is settled once, on first use: a writable folder set later has no effect on
        // these defaults until reset() drops them. The file name is appended with no separator
        // added.
        defaults_ = std::make_unique<UserDefaults>(files_.getWritablePath() + kUserDefaultsFile);
    }
    return *defaults_;
}

} // namespace eng
