/*
 * Runs the visit as a coroutine that tick() carries on once a frame. A step that awaits a Pause
 * leaves its handle, deadline and condition in the player, and tick() resumes that handle when the
 * condition holds or the time is up. There is one set of these fields, so only one pause can be
 * pending at a time. Touches go out through the director, and a failure that ends the visit is
 * caught in tick() and kept in failure_.
 */
#include "game/autoplay/player.h"

#include "engine/director.h"
#include "engine/touch.h"
#include "game/core/game_log.h"
#include "game/scenes/scene_characters.h"
#include "game/scenes/scene_characters2.h"
#include "game/scenes/scene_home.h"
#include "game/ui/layer.h"

namespace autoplay {

namespace {

void sendTouch(eng::TouchPhase phase, eng::Vec2 at) {
    eng::Director::getInstance().handleTouch(phase, at);
}

} // namespace

// visit() reads plan_ and start_ when it runs, and tick() gives it its first resume.
Player::Player(Plan plan, Start start) : plan_(std::move(plan)), start_(start), visit_(visit()) {}

double Player::now() const {
    return eng::Director::getInstance().now();
}

// The handle belongs to the step that paused, perhaps several calls deep, so tick() resumes that
// step and not visit_ itself.
void Player::Pause::await_suspend(std::coroutine_handle<> h) {
    player.waiting_ = h;
    player.wakeAt_ = wakeAt;
    player.until_ = until;
    player.what_ = what;
}

// The flag is cleared before throwing, or the next pause would count as timed out too. With an
// empty what_ the step simply goes on.
void Player::Pause::await_resume() const {
    if (player.timedOut_) {
        player.timedOut_ = false;
        if (!player.what_.empty())
            throw StepFailed(player.what_);
    }
}

// Without a condition await_ready() is false, so even wait(0) suspends and comes back on the next
// tick.
Player::Pause Player::wait(double seconds) {
    return {*this, now() + seconds, {}, {}};
}

Player::Pause Player::until(std::function<bool()> seen, double limit, std::string what) {
    return {*this, now() + limit, std::move(seen), std::move(what)};
}

Player::Pause Player::reach(Screen screen, double limit) {
    return until([screen] { return currentScreen() == screen; }, limit,
                 std::string("the ") + screenName(screen) + " never came");
}

void Player::press(eng::Vec2 at) {
    sendTouch(eng::TouchPhase::Began, at);
    finger_ = at;
}
void Player::move(eng::Vec2 to) {
    sendTouch(eng::TouchPhase::Moved, to);
    // A move with no finger down must not make lift() believe there is one.
    if (finger_)
        finger_ = to;
}
void Player::release(eng::Vec2 at) {
    sendTouch(eng::TouchPhase::Ended, at);
    finger_.reset();
}
void Player::lift() {
    // The exchange empties finger_ as it reads it, so a second lift() sends nothing.
    if (finger_)
        sendTouch(eng::TouchPhase::Cancelled, *std::exchange(finger_, std::nullopt));
}

Task Player::tap(eng::Vec2 at) {
    press(at);
    co_await wait(0);
    release(at);
}

Task Player::tapNode(std::vector<int> path, std::string what) {
    // Walks the path afresh at each call, as the node may appear only after some frames and is
    // looked up once more for the tap.
    const auto find = [path] {
        eng::Node* node = rootLayer();
        for (int tag : path)
            node = node ? node->getChildByTag(tag) : nullptr;
        return node;
    };
    co_await until([&] { return find() != nullptr; }, 5, "no " + what + " to tap");
    co_await tap(centreOf(*find()));
}

void Player::moment(const std::string& name) {
    gameLog("autoplay: %s", name.c_str());
    if (onMoment)
        onMoment(name);
}

// Runs outside the coroutine and cannot pause, so both touches go out in one frame. The script's
// own finger is lifted first, so that its gesture does not overlap this tap.
void Player::answerStrayQuestion() {
    for (const char* stay : {"Cancel", "No"})
        if (eng::Node* button = cardText(stay)) {
            gameLog("autoplay: a question came up; the child answers \"%s\"", stay);
            lift();
            const eng::Vec2 at = centreOf(*button);
            sendTouch(eng::TouchPhase::Began, at);
            sendTouch(eng::TouchPhase::Ended, at);
            return;
        }
}

void Player::tick() {
    answerStrayQuestion();
    const Screen seen = currentScreen();
    // None is not noted, so a screen that drops out for a moment and returns is listed once.
    if (seen != Screen::None && (screens_.empty() || screens_.back() != seen))
        screens_.push_back(seen);
    if (visit_.done())
        return;
    if (!started_) {
        started_ = true;
        visit_.handle().resume();
    } else if (waiting_) {
        bool go = now() >= wakeAt_;
        if (until_) {
            bool found = false;
            try {
                found = until_();
            } catch (const StepFailed& e) {
                // What the step looked for has gone from the screen: the step fails now.
                what_ = e.what();
                go = true;
            }
            // A condition that comes true on the very frame of the deadline still counts as seen.
            timedOut_ = !found && go;
            go = found || go;
        }
        if (go) {
            // The old wait is cleared before resuming, because the step usually stores its next
            // one in these same fields during the call; clearing afterwards would wipe that out
            // and stall the visit.
            const auto h = std::exchange(waiting_, {});
            until_ = {};
            h.resume();
        }
    }
    if (!visit_.done())
        return;
    try {
        // Rethrows whatever ended the visit early, so a failure is recorded in the same frame it
        // happened.
        visit_.await_resume();
        gameLog("autoplay: the visit is over");
    } catch (const std::exception& e) {
        failure_ = std::string(screenName(currentScreen())) + ": " + e.what();
        gameWarn("autoplay: stopped on the %s", failure_.c_str());
        // The finger comes off the screen, so the game is left to whoever touches it next.
        lift();
    }
}

Task Player::chooseCar(int car) {
    co_await reach(Screen::Cars, 20);
    co_await wait(1);
    // Cars count from 1 while the first one's tag is tagFirstCar itself, hence the minus one.
    const std::vector<int> carButton = {scene_characters::tagCarLayer,
                                        scene_characters::tagFirstCar + car - 1};
    co_await tapNode(carButton, "car " + std::to_string(car));
    co_await reach(Screen::Scenes, 6);
    co_await wait(1);
}

// Does not wait for the scene selection itself: it relies on chooseCar() having just ended there.
Task Player::chooseScene(int picture) {
    const std::vector<int> pictureButton = {scene_characters2::tagItemLayer,
                                            scene_characters2::tagFirstPicture + picture - 1};
    co_await tapNode(pictureButton, "picture " + std::to_string(picture));
    co_await reach(Screen::Loading, 6);
}

Task Player::visit() {
    gameLog("autoplay: %s", plan_.describe().c_str());
    if (start_ == Start::WhereItIs) {
        co_await takeOver(*this);
        co_return;
    }
    co_await reach(Screen::Home, 10);
    // A news card may come over the title screen; the child waits until it has gone.
    co_await wait(1.5);
    co_await reach(Screen::Home, 10);
    moment("title");
    const std::vector<int> playButton = {scene_home::tagPlayButton};
    co_await tapNode(playButton, "play button");
    co_await reach(Screen::Cars, 20);
    co_await wait(1);
    moment("cars");
    co_await chooseCar(plan_.spaCar);
    co_await chooseScene(plan_.spaSetting);
    co_await reach(Screen::Spa, 20);
    co_await playSpa(*this);

    co_await chooseCar(plan_.dressCar);
    co_await chooseScene(kDressPicture);
    co_await reach(Screen::Dress, 20);
    co_await playDress(*this);

    co_await reach(Screen::Cars, 20);
    co_await wait(1);
    const std::vector<int> backButton = {scene_characters::tagBackButton};
    co_await tapNode(backButton, "back button");
    co_await reach(Screen::Home, 10);
    co_await wait(1);
    moment("home");
}

} // namespace autoplay
