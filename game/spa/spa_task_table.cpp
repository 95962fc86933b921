/*
 * Holds the constant table of spa tasks and the arithmetic that turns a layer's clear share into
 * progress. The table is built on the first call of spaTasks() and shared by later callers;
 * spaTask() finds a row by position, so the row of entry n must stay at index n - 1. Rows that rub
 * or paint carry a layer and a share per car, which fraction() and finished() read for the car in
 * play; the other rows keep the default progress with layer tag 0.
 */
#include "game/spa/spa_task_table.h"

#include "game/content/spa_tags.h"
#include "game/spa/spa_scene.h"

#include <algorithm>

namespace {

using PerCar = std::array<float, shared::carCount>;

// One share of the untouched layers on every car, as the art is drawn.
constexpr PerCar sharesOf(double shared::DirtShares::*share) {
    PerCar out{};
    for (int car = 0; car < shared::carCount; ++car)
        out[size_t(car)] = float(shared::dirtShares[size_t(car)].*share);
    return out;
}

// The foam covers this much of the car before the shower may wash it off.
constexpr PerCar foamSpan = {0.075f, 0.13f, 0.077f, 0.078f};

// Cars count from 1 and the values from 0. A number out of range takes the nearest car, so 0 reads
// the first car's value.
float ofCar(const PerCar& values, int car) {
    return values[size_t(std::clamp(car, 1, shared::carCount) - 1)];
}

// The card's two columns, the first toolbox's tasks on the left, top to bottom.
constexpr float leftColumn = 150, rightColumn = 354;
constexpr float rowY[6] = {465, 386, 305, 224, 145, 65};

} // namespace

const std::array<SpaTask, spaTaskCount>& spaTasks() {
    static const std::array<SpaTask, spaTaskCount> tasks{{
        {1, 1, 2, "2 - Excellent.mp3", {leftColumn, rowY[0]}, &SpaScene::wireLeafTool},
        {2,
         1,
         3,
         "3 - Fantastic.mp3",
         {leftColumn, rowY[1]},
         &SpaScene::wireFoamTool,
         {spaTags::ScratchDirt, false, foamSpan}},
        {3,
         1,
         4,
         "4 - Cool.mp3",
         {leftColumn, rowY[2]},
         &SpaScene::wireShower,
         {spaTags::ScratchDirt, true, sharesOf(&shared::DirtShares::showerBase), 0.99f}},
        {4,
         1,
         5,
         "",
         {leftColumn, rowY[3]},
         &SpaScene::wireMudTool,
         {spaTags::ScratchMud, true, sharesOf(&shared::DirtShares::mudClear), 0.995f}},
        {5, 1, 6, "", {leftColumn, rowY[4]}, &SpaScene::wireEyeDrops},
        {6, 1, 7, "8 - Amazing.mp3", {leftColumn, rowY[5]}, &SpaScene::wireToothbrush},
        {7,
         2,
         2,
         "10 - Wow~.mp3",
         {rightColumn, rowY[0]},
         &SpaScene::wirePaintTool,
         {spaTags::ScratchHurt, true, sharesOf(&shared::DirtShares::paintClear), 0.994f}},
        {8, 2, 3, "14 - Great.mp3", {rightColumn, rowY[1]}, &SpaScene::wireTyrePump},
        {9, 2, 4, "13 - Yeah~.mp3", {rightColumn, rowY[2]}, &SpaScene::wireTweezers},
        {10,
         2,
         5,
         "14 - Shiny wheels.mp3",
         {rightColumn, rowY[3]},
         &SpaScene::wireWheelTool,
         {spaTags::ScratchWheels, true, sharesOf(&shared::DirtShares::wheelsClear), 0.998f}},
        {11,
         2,
         6,
         "15  - cool waxing.mp3",
         {rightColumn, rowY[4]},
         &SpaScene::wireWaxTool,
         {spaTags::ScratchWax, false, sharesOf(&shared::DirtShares::waxSpan)}},
        {12,
         2,
         7,
         "16 - humm,smells different.mp3",
         {rightColumn, rowY[5]},
         &SpaScene::wirePerfume},
    }};
    return tasks;
}

// With a share of 0.4, rubbing to 0.7 clear gives 0.3 / 0.6 = 0.5; with a share of 0.13, painting
// down to 0.935 clear gives 0.065 / 0.13 = 0.5. The result is not clamped: painting beyond the
// share gives more than 1.
float SpaProgress::fraction(float clear, int car) const {
    const float s = ofCar(share, car);
    return erase ? (clear - s) / (1 - s) : (1 - clear) / s;
}

// Rubbing ends at `done`, slightly before the bar reaches 1; painting with a share of 0.13 ends at
// 0.87 clear or less.
bool SpaProgress::finished(float clear, int car) const {
    return erase ? clear >= done : clear <= 1 - ofCar(share, car);
}

const SpaTask* spaTask(int entry) {
    return entry >= 1 && entry <= spaTaskCount ? &spaTasks()[size_t(entry - 1)] : nullptr;
}
