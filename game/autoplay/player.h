#pragma once
// The scripted child: plays the whole game through touches alone (title screen, a car, a spa
// setting, the twelve tasks, the check list, forward, another car, the dress-up with a saved
// picture, home), aiming its finger at what it sees on the screen. It never calls the game's
// logic; what it sends goes through the director exactly as a finger's touches do.
#include "engine/math.h"
#include "game/autoplay/plan.h"
#include "game/autoplay/screen.h"
#include "game/autoplay/script.h"

#include <coroutine>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace autoplay {

// The dress-up is the fifth picture of the scene selection.
inline constexpr int kDressPicture = 5;

class Player {
public:
    // Where the visit begins: on the title screen at program start, or wherever the game
    // stands when the player takes over (a screen, a half-finished spa, a popup).
    enum class Start { Title, WhereItIs };
    explicit Player(Plan plan, Start start = Start::Title);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Once a frame, after the game stepped: notes the screen and carries the script on.
    void tick();
    bool finished() const { return visit_.done(); }
    // Why the visit stopped before its end; empty while it goes well.
    const std::string& failure() const { return failure_; }
    const Plan& plan() const { return plan_; }
    // The screens in the order they came up (each change once).
    const std::vector<Screen>& screensSeen() const { return screens_; }

    // Called at the visit's key moments: "title", "cars", "dirty car", "half clean",
    // "twelve marks", "dressed car", "saved picture", "home".
    std::function<void(const std::string& moment)> onMoment;

    // A finger rubbing moves this many times a frame: a child's quick strokes.
    static constexpr int movesPerFrame = 4;

    // --- the script's words ---------------------------------------------------------------
    struct Pause {
        Player& player;
        double wakeAt;
        std::function<bool()> until; // empty: only the time
        std::string what;
        bool await_ready() const { return until && until(); }
        void await_suspend(std::coroutine_handle<> h);
        void await_resume() const;
    };
    // Waits that many seconds of game time (0: the next frame).
    Pause wait(double seconds);
    // Waits until `seen` holds; after `limit` seconds the step fails, saying `what` (an empty
    // `what`: the step carries on and looks for itself).
    Pause until(std::function<bool()> seen, double limit, std::string what);
    // Waits for a screen.
    Pause reach(Screen screen, double limit);
    void press(eng::Vec2 at);
    void move(eng::Vec2 to);
    void release(eng::Vec2 at);
    // Takes the finger off the screen if it is down (a gesture given up half-way).
    void lift();
    // Down and up on the point, a frame apart.
    Task tap(eng::Vec2 at);
    // Taps the centre of the node at the tag path; the step fails when it is not there.
    Task tapNode(std::vector<int> tags, std::string what);
    void moment(const std::string& name);
    double now() const;

private:
    // A question card the child did not ask for (a stray touch on Home, the back key) is
    // answered by staying: the visit goes on where it is.
    void answerStrayQuestion();
    Task visit();
    Task chooseCar(int car);
    Task chooseScene(int picture);

    Plan plan_;
    Start start_;
    Task visit_;
    std::coroutine_handle<> waiting_;
    double wakeAt_ = 0;
    std::function<bool()> until_;
    std::string what_;
    bool timedOut_ = false;
    std::optional<eng::Vec2> finger_; // where the finger is down, if it is
    bool started_ = false;
    std::string failure_;
    std::vector<Screen> screens_;
};

// The steps of the two play areas, each entered with its screen up. The spa is played from
// the state it is in: only the tasks not yet ticked, each with its toolbox brought in.
Task playSpa(Player& player);
Task playDress(Player& player);
// Puts away whatever card stands over the screen (a popup, the grown-ups' gate, the spa's check
// list), so that touches reach the screen again.
Task putAwayCards(Player& player);
// The rest of a visit from whatever screen is up: the spa and the dress-up each finished once,
// then home.
Task takeOver(Player& player);

} // namespace autoplay
