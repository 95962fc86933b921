/*
 * Decides at start-up whether a replay, the scripted player or only a recorder runs, then drives
 * it frame by frame. A replay shuts the player out; otherwise a demo folder switches the player
 * on. Each finished visit ends in visitOver(), which quits the program, starts another visit or
 * leaves the game standing. In a demo the player's moments come back through keepFrame(), and the
 * pictures gathered there become the contact sheet in finishDemo().
 */
#include "game/autoplay/session.h"

#include "engine/director.h"
#include "game/autoplay/contact_sheet.h"
#include "game/autoplay/run_state.h"
#include "game/core/game_log.h"
#include "game/core/random.h"

#include <cstdio>
#include <filesystem>

namespace autoplay {

namespace {

// The picture the dress-up's save button writes into the writable folder.
const char* const savedPictureFile = "screenshot.jpg";

} // namespace

std::unique_ptr<Session> Session::start(const RunOptions& options, eng::Application& app,
                                        bool headless) {
    if (!options.autoplay && options.demoDir.empty() && options.recordFile.empty() &&
        options.replayFile.empty())
        return nullptr;
    return std::make_unique<Session>(options, app, headless);
}

Session::Session(const RunOptions& options, eng::Application& app, bool headless)
    : options_(options), app_(app), headless_(headless) {
    // The replay is read before the recorder opens its file, and never into the same file:
    // recording over it would lose the recording being played.
    if (!options_.replayFile.empty())
        replay_ = TouchReplay::fromFile(options_.replayFile);
    // With an error code, equivalent() does not throw when the record file does not exist yet; it
    // gives false and the recorder opens.
    std::error_code ec;
    if (!options_.recordFile.empty() && !options_.replayFile.empty() &&
        std::filesystem::equivalent(options_.recordFile, options_.replayFile, ec))
        gameLog("record: %s is the replay being played, touches are not recorded",
                options_.recordFile.c_str());
    else if (!options_.recordFile.empty())
        recorder_ = std::make_unique<TouchRecorder>(options_.recordFile);
    if (replay_) {
        if (options_.autoplay || !options_.demoDir.empty())
            gameLog("replay: the replay plays the touches, the scripted player stays out");
        // options_ is the session's own copy, so clearing these leaves the caller's options as
        // they were.
        options_.autoplay = false;
        options_.demoDir.clear();
        return;
    }
    if (!options_.demoDir.empty()) {
        std::filesystem::create_directories(options_.demoDir, ec);
        // A folder that already exists is no error, which is why ec is tested and not the return
        // value.
        if (ec) {
            std::fprintf(stderr, "cannot make the demo folder %s: %s\n", options_.demoDir.c_str(),
                         ec.message().c_str());
            // No player has been made yet, so frame() has nothing to play until the program quits.
            app_.requestQuit(1);
            return;
        }
        options_.autoplay = true;
    }
    if (options_.autoplay)
        newVisit();
}

void Session::newVisit() {
    player_ = std::make_unique<Player>(Plan::draw(G::random()));
    // The callback holds this session's address; the session owns the player, so the player does
    // not outlive it.
    if (!options_.demoDir.empty())
        player_->onMoment = [this](const std::string& moment) { keepFrame(moment); };
}

void Session::frame() {
    if (replay_)
        replay_->tick();
    if (!player_ || player_->finished())
        return;
    player_->tick();
    // Asked only after tick() has returned, because visitOver() may replace the player.
    if (player_->finished())
        visitOver();
}

void Session::runEnded() const {
    if (!replay_)
        return;
    std::printf("replay ended %s\n", describeRunState().c_str());
    std::fflush(stdout);
}

void Session::keepFrame(const std::string& moment) {
    eng::Image image = app_.renderNow();
    const std::string path =
        options_.demoDir + "/" + numberedPictureName(demoFrames_.size() + 1, moment);
    if (image.empty() || !image.savePNG(path))
        gameWarn("demo: the frame \"%s\" could not be written to %s", moment.c_str(), path.c_str());
    // Kept even if the write failed, so the numbering moves on: after three moments the next file
    // gets number 4.
    demoFrames_.push_back(std::move(image));
}

void Session::visitOver() {
    const std::string failure = player_->failure();
    if (!failure.empty())
        std::fprintf(stderr, "autoplay stopped on the %s\n", failure.c_str());
    if (!options_.demoDir.empty())
        finishDemo();
    // A demo is one visit; so is a headless run, which has no one to watch a second.
    ++visitsPlayed_;
    // The count is raised first: with visits at 2, the first visit compares 1 and goes on, the
    // second quits.
    if (headless_ || !options_.demoDir.empty() || visitsPlayed_ == options_.visits) {
        app_.requestQuit(failure.empty() ? 0 : 1);
        return;
    }
    // In a window the game goes on playing itself, a new visit from the title screen.
    if (failure.empty())
        newVisit();
}

void Session::finishDemo() {
    const std::string picture =
        eng::Director::getInstance().getFileUtils().getWritablePath() + savedPictureFile;
    if (std::filesystem::exists(picture))
        if (auto saved = eng::Image::load(picture)) {
            // Saved before the move below empties the image, and added before the contact sheet is
            // drawn so that it appears there last.
            const std::string path =
                options_.demoDir + "/" +
                numberedPictureName(demoFrames_.size() + 1, "saved picture file");
            saved->savePNG(path);
            demoFrames_.push_back(std::move(*saved));
        }
    const std::string sheet = options_.demoDir + "/contact-sheet.png";
    if (!contactSheet(demoFrames_).savePNG(sheet))
        gameWarn("demo: the contact sheet could not be written to %s", sheet.c_str());
    std::printf("Demo frames: %s\n", options_.demoDir.c_str());
    std::fflush(stdout);
}

} // namespace autoplay
