// The busiest moment of a spa visit, one frame at a time: the mud sponge rubbing the car with
// its progress checks, the cure burst and the bubbles running, and the check list sliding in.
// Measures the game loop's own work (touch handling, actions, timers, particles), without
// drawing, at 1136 x 640 on one core. The goal is under 2 ms per frame (the Time column, one
// iteration being one frame).
#include "engine/audio.h"
#include "engine/director.h"
#include "game/app/startup.h"
#include "game/content/spa_tags.h"
#include "game/core/play_state.h"
#include "game/core/run_settings.h"
#include "game/spa/spa_scene.h"
#include "game/ui/check_list.h"
#include "game/ui/tool_layer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr float kFrame = 1.0f / 60;

class SpaVisit {
public:
    SpaVisit() {
        auto& director = eng::Director::getInstance();
        director.reset();
        dataDir_ = std::filesystem::temp_directory_path() / "bw-bench-spa";
        std::filesystem::create_directories(dataDir_);
        G::RunSettings settings;
        settings.frame = {1136, 640};
        settings.assetRoot = BW_ASSET_ROOT;
        settings.dataDir = dataDir_.string();
        director.setAudio(std::make_unique<eng::RecordingAudio>());
        G::prepareRun(settings);
        G::startUp();
        G::characterId = 1;
        G::sceneId = 1;
        director.replaceScene(scene_spa::create(1, 1));
        step(0.1f);
        for (const auto& child : director.getRunningScene()->getChildren())
            if (auto s = std::dynamic_pointer_cast<SpaScene>(child))
                spa = s;
        step(11); // past the mud splash and the story board
    }
    ~SpaVisit() {
        eng::Director::getInstance().reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    void step(float seconds) {
        for (float t = 0; t < seconds; t += kFrame)
            eng::Director::getInstance().step(kFrame);
    }
    eng::Vec2 centreOf(const eng::Node& n) const {
        return n.getParent()->convertToWorldSpace(n.getPosition());
    }

    std::shared_ptr<SpaScene> spa;

private:
    std::filesystem::path dataDir_;
};

void BM_SpaBusiestFrame(benchmark::State& state) {
    SpaVisit visit;
    auto& director = eng::Director::getInstance();
    ToolLayer& sponge = *visit.spa->tool(1, 5);
    const eng::Vec2 start = visit.centreOf(sponge);
    director.handleTouch(eng::TouchPhase::Began, start);
    const eng::Vec2 mud = visit.centreOf(*visit.spa->part(spaTags::ScratchMud));
    long frame = 0;
    for (auto _ : state) {
        // The list slides for 3 s; show it again each time it has come to rest.
        if (frame % 360 == 0) {
            state.PauseTiming();
            visit.spa->checkList->show();
            visit.spa->playCureBurst(445, 500);
            visit.spa->bubbles->resetSystem();
            state.ResumeTiming();
        }
        // A back-and-forth rub over the mud, one move a frame.
        const long k = frame % 120;
        const float x = mud.x - 250 + 500 * float(k < 60 ? k : 120 - k) / 60;
        const float y = mud.y - 100 + float((frame / 120) % 5) * 50;
        director.handleTouch(eng::TouchPhase::Moved, {x, y});
        director.step(kFrame);
        ++frame;
    }
    director.handleTouch(eng::TouchPhase::Ended, start);
}
BENCHMARK(BM_SpaBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(1800);

} // namespace

BENCHMARK_MAIN();
