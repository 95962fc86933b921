#include "game/spa/spa_task_table.h"

#include "game/spa/spa_scene.h"

namespace {

// The card's two columns, the first toolbox's tasks on the left, top to bottom.
constexpr float leftColumn = 150, rightColumn = 354;
constexpr float rowY[6] = {465, 386, 305, 224, 145, 65};

} // namespace

const std::array<SpaTask, spaTaskCount>& spaTasks() {
    static const std::array<SpaTask, spaTaskCount> tasks{{
        {1, 1, 2, "2 - Excellent.mp3", {leftColumn, rowY[0]}, &SpaScene::wireLeafTool},
        {2, 1, 3, "3 - Fantastic.mp3", {leftColumn, rowY[1]}, &SpaScene::wireFoamTool},
        {3, 1, 4, "4 - Cool.mp3", {leftColumn, rowY[2]}, &SpaScene::wireShower},
        {4, 1, 5, "", {leftColumn, rowY[3]}, &SpaScene::wireMudTool},
        {5, 1, 6, "", {leftColumn, rowY[4]}, &SpaScene::wireEyeDrops},
        {6, 1, 7, "8 - Amazing.mp3", {leftColumn, rowY[5]}, &SpaScene::wireToothbrush},
        {7, 2, 2, "10 - Wow~.mp3", {rightColumn, rowY[0]}, &SpaScene::wirePaintTool},
        {8, 2, 3, "14 - Great.mp3", {rightColumn, rowY[1]}, &SpaScene::wireTyrePump},
        {9, 2, 4, "13 - Yeah~.mp3", {rightColumn, rowY[2]}, &SpaScene::wireTweezers},
        {10, 2, 5, "14 - Great.mp3", {rightColumn, rowY[3]}, &SpaScene::wireWheelTool},
        {11, 2, 6, "15  - cool waxing.mp3", {rightColumn, rowY[4]}, &SpaScene::wireWaxTool},
        {12,
         2,
         7,
         "16 - humm,smells different.mp3",
         {rightColumn, rowY[5]},
         &SpaScene::wirePerfume},
    }};
    return tasks;
}

const SpaTask* spaTask(int entry) {
    return entry >= 1 && entry <= spaTaskCount ? &spaTasks()[size_t(entry - 1)] : nullptr;
}
