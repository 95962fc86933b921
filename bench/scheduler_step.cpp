// Virtual-clock step of a busy scene: 500 nodes, each with a repeating timer, a one-shot that
// re-arms itself and an endless eased sequence of moves. The goal is a step well under a
// millisecond, so the clock never eats into a 60 Hz frame.
#include "engine/action.h"
#include "engine/director.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kNodes = 500;

void rearm(eng::Node* n) {
    n->scheduleOnce([n] { rearm(n); }, 0.25f, "rearm");
}

void BM_SchedulerStep(benchmark::State& state) {
    eng::Director& d = eng::Director::getInstance();
    d.reset();
    auto scene = eng::Scene::create();
    d.runWithScene(scene);
    int ticks = 0;
    for (int i = 0; i < kNodes; ++i) {
        auto n = eng::Node::create();
        scene->addChild(n, i % 7);
        n->schedule([&ticks](float) { ++ticks; }, 0.1f, "tick");
        rearm(n.get());
        n->runAction(eng::RepeatForever(
            eng::Sequence({eng::EaseSineInOut(eng::MoveBy(0.5f, {40, 0})), eng::DelayTime(0.1f),
                           eng::EaseBackOut(eng::MoveBy(0.5f, {-40, 0}))})));
    }
    for (auto _ : state)
        d.step(1.0f / 60);
    benchmark::DoNotOptimize(ticks);
    state.counters["entries"] =
        double(d.getScheduler().timerCount() + d.getScheduler().totalActionCount());
    d.reset();
}
BENCHMARK(BM_SchedulerStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
