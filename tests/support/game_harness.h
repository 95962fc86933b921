#pragma once
// The whole game, headless, for tests: a chosen flavour and frame, a writable temp folder, a
// fixed seed, recording audio and adverts, a scripted bridge and the log lines of the run.
// Touches are given in design units, the clock moves only when the test steps it.
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "game/core/game_scene.h"
#include "game/core/run_settings.h"
#include "game/ui/layer.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_adverts.h"
#include "tests/support/recording_analytics.h"
#include "tests/support/scripted_bridge.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

namespace bwtest {

// The configuration the harness gives the game on iOS unless a test gives its own.
inline const char* const kTestAppCsv = "key,value\n"
                                       "appstore id,123456789\n"
                                       "analytics key,test-analytics-key\n"
                                       "banner ad,banner-1\n"
                                       "interstitial ad,interstitial-1\n"
                                       "interstitial cp,cross-1\n";

struct HarnessOptions {
    G::Flavour flavour = G::Flavour::Desktop;
    eng::Size frame{1136, 640};
    uint32_t seed = 1;
    // Written to the temp folder and read as the configuration; nullopt: no such file.
    std::optional<std::string> appCsv = std::string(kTestAppCsv);
    // Runs start-up and the finish-launching hook; off: only the device is prepared.
    bool startUp = true;
    // An advertising service to run with instead of the recording double (which then only
    // sits unused).
    std::shared_ptr<G::AdvertService> advertService = nullptr;
    // Changes the run's settings (the options a player could give) before start-up.
    std::function<void(G::RunSettings&)> settings = nullptr;
    // The program's own outside services instead of the doubles: questions are cards on the
    // screen waiting for a touch, iOS and Android show the simulated adverts, analytics go to
    // the log file, pictures to the temp folder's album and addresses are only logged. Played
    // through touches alone, the game then runs as the program runs it headless.
    bool programServices = false;
    // The audio double the run plays into; nullptr: a plain RecordingAudio.
    std::function<std::unique_ptr<eng::RecordingAudio>()> audio = nullptr;
};

class GameHarness {
public:
    explicit GameHarness(HarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Runs start-up now (for a harness made with startUp off). False when it failed.
    bool startUp();
    bool startedOk() const { return startedOk_; }

    // Moves the virtual clock by `seconds` in frames of `frame` seconds.
    void step(float seconds, float frame = 1.0f / 60);
    // Steps frame by frame until `done` holds or `limit` seconds have passed; whether it held.
    bool stepUntil(const std::function<bool()>& done, float limit, float frame = 1.0f / 60);
    // Touches in design units; `finger` tells fingers apart.
    void touch(eng::TouchPhase phase, eng::Vec2 at, int finger = 0);
    void tap(eng::Vec2 at);
    void drag(eng::Vec2 from, eng::Vec2 to, int moves = 10);
    // The app goes to the background and comes back, as the program's window tells it: the
    // touch in progress is cancelled and the sounds pause around the game's own hooks.
    void goAway();
    void comeBack();

    eng::Scene* scene() const;
    // Replaces the running scene with a game scene holding only a root layer, as every screen
    // is built, and returns that layer.
    std::shared_ptr<Layer> runBareScene(std::shared_ptr<GameScene>* sceneOut = nullptr);
    // The node reached from the running scene by following child tags; nullptr if any is
    // missing.
    eng::Node* find(std::initializer_list<int> tagPath) const;
    // Draws the running scene at the frame's pixel size.
    eng::Image render();

    // The lines logged since the harness was made.
    const std::vector<std::string>& logLines() const { return log_.lines; }
    size_t logCount(const std::string& text) const { return log_.count(text); }
    // Index of the first line equal to `line` at or after `from`, or -1.
    long logIndex(const std::string& line, size_t from = 0) const;

    eng::RecordingAudio& audio() const { return *audio_; }
    RecordingAdverts& adverts() const { return *adverts_; }
    RecordingAnalytics& analytics() const { return *analytics_; }
    ScriptedBridge& bridge() const { return *bridge_; }
    const std::string& dataDir() const { return dataDir_; }
    const HarnessOptions& options() const { return options_; }

private:
    HarnessOptions options_;
    LogCapture log_;
    std::string tempDir_, dataDir_;
    eng::RecordingAudio* audio_ = nullptr; // owned by the director
    std::shared_ptr<RecordingAdverts> adverts_;
    std::shared_ptr<RecordingAnalytics> analytics_;
    std::shared_ptr<ScriptedBridge> bridge_;
    std::unique_ptr<eng::Renderer> renderer_;
    bool startedOk_ = false;
};

} // namespace bwtest
