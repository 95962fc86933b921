// Every rubbing task on every car, scribbled the way a child does it: the finger sweeps back
// and forth over the area at an ordinary speed while it drifts up and down, one move a frame.
// The task must tick after a few seconds of it - not at once, not after half a minute - and
// only when what is left to rub would hardly show.
#include "tests/spa/spa_child.h"

#include <cmath>
#include <cstdio>

namespace {

using namespace spatest;

struct RubbingTask {
    const char* name;
    int entry; // on the check list
    int box, slot;
    int layerTag;
};

constexpr RubbingTask rubbingTasks[] = {
    {"foam", 2, 1, 3, spaTags::ScratchDirt},      {"shower", 3, 1, 4, spaTags::ScratchDirt},
    {"mud", 4, 1, 5, spaTags::ScratchMud},        {"paint", 7, 2, 2, spaTags::ScratchHurt},
    {"wheels", 10, 2, 5, spaTags::ScratchWheels}, {"wax", 11, 2, 6, spaTags::ScratchWax},
};

constexpr float frame = 1.0f / 60;
// A child's scribble: quick sweeps across, a slow drift up and down, in screen units a second.
constexpr float sweepSpeed = 700, driftSpeed = 90;
constexpr float shortest = 3, longest = 12;
// What may be left when the task ticks, as a share of what rubbing can change on the layer.
constexpr float mostLeft = 0.15f;

// Back and forth over [lo, hi] at speed, as a function of time.
float pingPong(float lo, float hi, float speed, float t) {
    const float span = hi - lo;
    if (span <= 0)
        return lo;
    const float d = std::fmod(speed * t, 2 * span);
    return lo + (d < span ? d : 2 * span - d);
}

bool ticked(const SpaVisit& v, const RubbingTask& task) {
    // Brushing's part is done when the teeth are clean enough for the rinse cup to come; the
    // count of good strokes starts at one.
    return task.entry == 6 ? v.spa->state.didEveryBrushClean > 1
                           : v.spa->state._toolUsedDone[size_t(task.entry)];
}

// Holds the tool and scribbles over its layer until the task ticks or the time runs out;
// the seconds it took, or longer + 1 if it never ticked.
float scribbleUntilTicked(SpaVisit& v, const RubbingTask& task) {
    ToolLayer& tool = v.tool(task.box, task.slot);
    v.press(v.centreOf(tool));
    v.harness.step(frame);
    const eng::Rect area = v.screenRectOf(task.layerTag);
    const eng::Vec2 offset = *tool.toolPoint - v.centreOf(tool);
    float t = 0;
    for (; t <= longest + 1 && !ticked(v, task); t += frame) {
        const eng::Vec2 tip{pingPong(area.getMinX(), area.getMaxX(), sweepSpeed, t),
                            pingPong(area.getMinY(), area.getMaxY(), driftSpeed, t)};
        v.move(tip - offset);
        v.harness.step(frame);
    }
    v.release(v.centreOf(tool));
    v.harness.step(0.6f);
    return t;
}

struct Case {
    RubbingTask task;
    int car;
};

class SpaRubbingTime : public testing::TestWithParam<Case> {};

TEST_P(SpaRubbingTime, TicksAfterAFewSecondsOfScribblingWithHardlyAnythingLeft) {
    const auto [task, car] = GetParam();
    SpaVisit v({.car = car});
    v.passIntro();
    if (task.entry == 3)
        foamCar(v); // nothing to wash off before the foam is on
    if (task.box == 2)
        v.switchToToolboxTwo();
    ScratchLayer& layer = *v.spa->scratch(task.layerTag);
    const float start = layer.getPercentageTransparent();
    const float seconds = scribbleUntilTicked(v, task);
    const float atTick = layer.getPercentageTransparent();
    // Rubbing on until nothing more changes shows what the tick left.
    v.scrub(v.tool(task.box, task.slot), task.layerTag, 6, 20);
    const float rubbed = layer.getPercentageTransparent();
    const float left = std::abs(rubbed - atTick) / std::max(std::abs(rubbed - start), 1e-4f);
    std::printf("%-10s car %d: ticked after %5.2f s, %.1f %% left\n", task.name, car,
                double(seconds), double(100 * left));
    EXPECT_GE(seconds, shortest) << task.name << " on car " << car << " ticks too soon";
    EXPECT_LE(seconds, longest) << task.name << " on car " << car << " takes too long";
    EXPECT_LE(left, mostLeft) << task.name << " on car " << car << " ticks with too much left";
}

std::vector<Case> everyTaskOnEveryCar() {
    std::vector<Case> cases;
    for (const RubbingTask& task : rubbingTasks)
        for (int car = 1; car <= shared::carCount; ++car)
            cases.push_back({task, car});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryTaskAndCar, SpaRubbingTime, testing::ValuesIn(everyTaskOnEveryCar()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.task.name) + "OnCar" +
                                    std::to_string(info.param.car);
                         });

} // namespace
