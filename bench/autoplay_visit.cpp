// A whole visit played by the scripted child, headless and without drawing, as each case of
// the end-to-end matrix plays it: title screen, spa with all twelve tasks, dress-up with a
// saved picture, home, in frames of 1/30 s at 1136 x 640 on one core. One iteration is one
// visit; the goal is under 4 s in a debug build, so the matrix of 36 visits stays within a
// couple of minutes on two cores.
#include "engine/audio.h"
#include "engine/director.h"
#include "game/app/startup.h"
#include "game/autoplay/player.h"
#include "game/core/app_state.h"
#include "game/core/run_settings.h"
#include "game/core/services.h"
#include "game/core/utils.h"
#include "platform/desktop_bridge.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr float kFrame = 1.0f / 30;

void BM_AutoplayVisit(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "bw-bench-autoplay";
    for (auto _ : state) {
        state.PauseTiming();
        auto& director = eng::Director::getInstance();
        director.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        std::filesystem::create_directories(dataDir);
        G::RunSettings settings;
        settings.frame = {1136, 640};
        settings.assetRoot = BW_ASSET_ROOT;
        settings.dataDir = dataDir.string();
        director.setAudio(std::make_unique<eng::RecordingAudio>());
        G::prepareRun(settings);
        // The saved picture goes to an album of its own in the scratch folder.
        Utils::setBackend(std::make_shared<platform::DesktopBridge>("", dataDir.string()));
        G::startUp();
        if (G::onApplicationDidFinishLaunching)
            G::onApplicationDidFinishLaunching();
        autoplay::Player player({.spaCar = 2, .spaSetting = 3, .dressCar = 4});
        state.ResumeTiming();
        while (!player.finished() && director.now() < 400) {
            director.step(kFrame);
            G::pumpFrame(kFrame);
            player.tick();
        }
        if (!player.failure().empty()) {
            state.SkipWithError(player.failure().c_str());
            break;
        }
    }
    Utils::setBackend(nullptr);
    eng::Director::getInstance().reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}
BENCHMARK(BM_AutoplayVisit)->Unit(benchmark::kSecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
