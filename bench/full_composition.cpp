// A whole frame composed at once, as a fade or a popup's dark layer asks of every pixel: the
// home scene of the game at a screen's own size, composed whole (--full-redraw), by the
// drawing thread alone ("alone") and with the compositor's band helpers ("bands"), in wall
// time, as the frame waits for it. Goal: 8 ms at 3840 x 2160 with the bands.
#include "engine/audio.h"
#include "engine/compositor.h"
#include "engine/compositor_bands.h"
#include "engine/director.h"
#include "game/app/startup.h"
#include "game/core/run_settings.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_FullComposition(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    const bool bands = state.range(2) != 0;
    auto& director = eng::Director::getInstance();
    director.reset();
    const auto dataDir = std::filesystem::temp_directory_path() / "bw-bench-composition";
    std::filesystem::create_directories(dataDir);
    G::RunSettings settings;
    settings.frame = {float(width), float(height)};
    settings.assetRoot = BW_ASSET_ROOT;
    settings.dataDir = dataDir.string();
    director.setAudio(std::make_unique<eng::RecordingAudio>());
    auto compositor = eng::createCompositor(width, height);
    compositor->setFullRedraw(true);
    compositor->setBandHelpers(bands ? eng::ComposeBands::machineHelpers() : 0);
    director.setRenderer(compositor.get());
    G::prepareRun(settings);
    G::startUp();
    for (int i = 0; i < 30; ++i)
        director.step(1.0f / 60);
    for (auto _ : state) {
        director.render(*compositor);
        benchmark::DoNotOptimize(compositor->frame().rgba.data());
    }
    state.SetLabel(bands ? "bands" : "alone");
    director.setRenderer(nullptr);
    director.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}
BENCHMARK(BM_FullComposition)
    ->ArgsProduct({{1136}, {640}, {0, 1}})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Args({2560, 1440, 0})
    ->Args({2560, 1440, 1})
    ->Args({3840, 2160, 0})
    ->Args({3840, 2160, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
