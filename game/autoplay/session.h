#pragma once
// The scripted player, the touch recorder and the replay in a running program: started after
// start-up, carried on once a frame. In a window the player plays visit after visit; headless
// it plays one and ends the run. The demo plays one, keeping its key frames in a folder.
#include "engine/application.h"
#include "engine/image.h"
#include "game/autoplay/player.h"
#include "game/autoplay/run_options.h"
#include "game/autoplay/touch_record.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace autoplay {

class Session {
public:
    // What the options ask for, or nullptr when they ask for nothing.
    static std::unique_ptr<Session> start(const RunOptions& options, eng::Application& app,
                                          bool headless);
    Session(const RunOptions& options, eng::Application& app, bool headless);
    // Once a frame, after the game stepped.
    void frame();
    // When the run is over: a replay prints where it ended ("replay ended at ...").
    void runEnded() const;

private:
    void newVisit();
    void keepFrame(const std::string& moment);
    void visitOver();
    int visitsPlayed_ = 0;
    void finishDemo();

    RunOptions options_;
    eng::Application& app_;
    bool headless_;
    std::unique_ptr<TouchRecorder> recorder_;
    std::optional<TouchReplay> replay_;
    std::unique_ptr<Player> player_;
    std::vector<eng::Image> demoFrames_;
};

} // namespace autoplay
