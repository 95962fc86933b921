/*
 * Builds and drives one complete run of the game inside a test process. The constructor clears the
 * global engine and game state, makes a temporary folder, puts test doubles in place and then
 * prepares and starts the run; the destructor undoes this in an order that keeps borrowed objects
 * valid. Stepping, touches and rendering all go through the single director, so two harnesses
 * alive at once would share and reset the same state.
 */
#include "tests/support/game_harness.h"

#include "engine/application.h"
#include "engine/background_work.h"
#include "game/app/startup.h"
#include "game/core/app_state.h"
#include "game/core/platform_services.h"
#include "game/core/services.h"
#include "game/core/utils.h"
#include "game/ui/layer.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#ifndef BW_ASSET_ROOT
#define BW_ASSET_ROOT "."
#endif

namespace bwtest {

// The log capture is a member, so it already listens when this body begins and also collects what
// the resets below log.
GameHarness::GameHarness(HarnessOptions options) : options_(std::move(options)) {
    auto& director = eng::Director::getInstance();
    director.reset();
    G::resetRunState();
    std::string pattern = (std::filesystem::temp_directory_path() / "bw-game-XXXXXX").string();
    // mkdtemp writes the unique name into the pattern itself, which is why the string is mutable
    // and is copied to tempDir_ only afterwards.
    if (!::mkdtemp(pattern.data()))
        std::abort();
    tempDir_ = pattern;
    dataDir_ = tempDir_ + "/data";
    std::filesystem::create_directories(dataDir_);

    G::RunSettings settings;
    settings.flavour = options_.flavour;
    settings.frame = options_.frame;
    settings.assetRoot = BW_ASSET_ROOT;
    settings.dataDir = dataDir_;
    settings.seed = options_.seed;
    // The path is set even when no configuration is written, so the run then meets a file that
    // does not exist.
    settings.appConfigFile = tempDir_ + "/app.csv";
    if (options_.appCsv)
        std::ofstream(settings.appConfigFile, std::ios::binary) << *options_.appCsv;
    if (options_.programServices) {
        settings.albumDir = dataDir_ + "/album";
        settings.opensAddresses = false;
    }
    // The test's hook comes after the defaults above so that it can override them, and before
    // prepareRun, which takes the result.
    if (options_.settings)
        options_.settings(settings);

    std::unique_ptr<eng::RecordingAudio> audio =
        options_.audio ? options_.audio() : std::make_unique<eng::RecordingAudio>();
    // The director takes ownership in the next line, so the plain pointer that audio() uses has to
    // be fetched before the move.
    audio_ = audio.get();
    director.setAudio(std::move(audio));
    adverts_ = std::make_shared<RecordingAdverts>();
    analytics_ = std::make_shared<RecordingAnalytics>();
    bridge_ = std::make_shared<ScriptedBridge>();
    G::setAdverts(options_.advertService ? options_.advertService : adverts_);
    G::setAnalytics(analytics_);
    Utils::setBackend(bridge_);
    G::prepareRun(settings);
    // This follows the setting of the doubles so that the program's own services have the last
    // word.
    if (options_.programServices)
        G::installPlatformServices(settings);
    if (options_.startUp)
        startUp();
}

GameHarness::~GameHarness() {
    eng::finishBackgroundWork(); // nothing goes on writing into the folder about to go
    auto& director = eng::Director::getInstance();
    // The renderer belongs to this object and the director only borrows it, so it is detached
    // before the members are destroyed.
    director.setRenderer(nullptr);
    director.reset();
    G::resetRunState();
    G::setAdverts(nullptr);
    G::setAnalytics(nullptr);
    Utils::setBackend(nullptr);
    std::error_code ec;
    // The overload with an error code does not throw on a failed removal, which matters inside a
    // destructor.
    std::filesystem::remove_all(tempDir_, ec);
}

bool GameHarness::startUp() {
    startedOk_ = G::startUp();
    if (startedOk_ && G::onApplicationDidFinishLaunching)
        G::onApplicationDidFinishLaunching();
    return startedOk_;
}

void GameHarness::step(float seconds, float frame) {
    auto& director = eng::Director::getInstance();
    // The small addition keeps a quotient that rounding left just under a whole number from losing
    // a frame. With seconds 0.25 and frame 0.1 this gives 2 frames, and the remaining 0.05 is
    // stepped below.
    const long frames = long(std::floor(seconds / frame + 1e-4f));
    // Whatever was saved in the background is done by the next frame, on any machine.
    for (long i = 0; i < frames; ++i) {
        director.step(frame);
        eng::finishBackgroundWork();
        G::pumpFrame(frame);
    }
    const float rest = seconds - float(frames) * frame;
    if (rest > 1e-5f) {
        director.step(rest);
        eng::finishBackgroundWork();
        G::pumpFrame(rest);
    }
}

// The condition is tested before each frame and once more after the last, so a limit of 0 only
// tests it. The final frame may pass the limit: 0.25 in frames of 0.1 runs up to three frames.
bool GameHarness::stepUntil(const std::function<bool()>& done, float limit, float frame) {
    for (float t = 0; t < limit; t += frame) {
        if (done())
            return true;
        step(frame, frame);
    }
    return done();
}

void GameHarness::touch(eng::TouchPhase phase, eng::Vec2 at, int finger) {
    eng::Director::getInstance().handleTouch(phase, at, finger);
}

void GameHarness::goAway() {
    eng::switchBackground(true, G::onApplicationDidEnterBackground);
}

void GameHarness::comeBack() {
    eng::switchBackground(false, G::onApplicationWillEnterForeground);
}

void GameHarness::tap(eng::Vec2 at) {
    touch(eng::TouchPhase::Began, at);
    touch(eng::TouchPhase::Ended, at);
}

// The last move lands on `to`, since its fraction is 1. From x 0 to x 100 in 10 moves, the finger
// visits 10, 20 and so on to 100; with 0 moves it goes down and up only.
void GameHarness::drag(eng::Vec2 from, eng::Vec2 to, int moves) {
    touch(eng::TouchPhase::Began, from);
    for (int i = 1; i <= moves; ++i)
        touch(eng::TouchPhase::Moved, from + (to - from) * (float(i) / float(moves)));
    touch(eng::TouchPhase::Ended, to);
}

eng::Scene* GameHarness::scene() const {
    return eng::Director::getInstance().getRunningScene();
}

std::shared_ptr<Layer> GameHarness::runBareScene(std::shared_ptr<GameScene>* sceneOut) {
    auto scene = GameScene::create();
    auto root = Layer::create();
    scene->addChild(root);
    eng::Director::getInstance().replaceScene(scene);
    step(1.0f / 60);
    if (sceneOut)
        *sceneOut = scene;
    return root;
}

// An empty path gives the running scene itself.
eng::Node* GameHarness::find(std::initializer_list<int> tagPath) const {
    eng::Node* node = scene();
    for (int tag : tagPath) {
        if (!node)
            return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

eng::Image GameHarness::render() {
    auto& director = eng::Director::getInstance();
    // The renderer is made on the first call and kept, so tests that never draw do not create one.
    if (!renderer_) {
        renderer_ =
            eng::createHeadlessRenderer(int(options_.frame.width), int(options_.frame.height));
        director.setRenderer(renderer_.get());
    }
    director.render(*renderer_);
    return renderer_->readPixels();
}

// The whole line has to match, unlike logCount, which accepts a part of it. A `from` past the end
// gives -1.
long GameHarness::logIndex(const std::string& line, size_t from) const {
    for (size_t i = from; i < log_.lines.size(); ++i)
        if (log_.lines[i] == line)
            return long(i);
    return -1;
}

} // namespace bwtest
