#pragma once
// The spa's twelve tasks, one row each: the check-list entry, where its tool lies, the voice
// that praises it, its cell on the check-list card and the wiring that plugs its tool's effects
// in. The tool wiring, the check list and the autoplay read their part of a task here, so a
// new task is one new row (and its wiring).
#include "engine/math.h"
#include "shared/game_numbers.h"

#include <array>

class SpaScene;
class ToolLayer;

// How a rubbing or painting task measures itself on its layer (layerTag 0: no such rule).
// Rubbing clears the layer: the bar runs from the car's untouched clear share (`share`) to a
// clear layer, and the task is done at the clear share `done`. Painting covers it: the bar is
// full, and the task done, once the car's `share` of the layer is covered.
struct SpaProgress {
    int layerTag = 0;
    bool erase = true;
    std::array<float, shared::carCount> share{};
    float done = 0;

    float fraction(float clear, int car) const;
    bool finished(float clear, int car) const;
};

struct SpaTask {
    int entry;               // on the check list, 1 to 12
    int toolbox, slot;       // the tool's toolbox (1 or 2) and its slot in it (2 to 7)
    const char* praiseVoice; // under "sfx/spa/", "" for none
    eng::Vec2 checkCell;     // lower-left corner of its tick on the card
    void (SpaScene::*wire)(ToolLayer& tool);
    SpaProgress progress = {};
};

inline constexpr int spaTaskCount = 12;

const std::array<SpaTask, spaTaskCount>& spaTasks();
// The row of a check-list entry; nullptr for a number that is no task.
const SpaTask* spaTask(int entry);
