#pragma once
// The spa's twelve tasks, one row each: the check-list entry, where its tool lies, the voice
// that praises it, its cell on the check-list card and the wiring that plugs its tool's effects
// in. The tool wiring, the check list and the autoplay read their part of a task here, so a
// new task is one new row (and its wiring).
#include "engine/math.h"

#include <array>

class SpaScene;
class ToolLayer;

struct SpaTask {
    int entry;               // on the check list, 1 to 12
    int toolbox, slot;       // the tool's toolbox (1 or 2) and its slot in it (2 to 7)
    const char* praiseVoice; // under "sfx/spa/", "" for none
    eng::Vec2 checkCell;     // lower-left corner of its tick on the card
    void (SpaScene::*wire)(ToolLayer& tool);
};

inline constexpr int spaTaskCount = 12;

const std::array<SpaTask, spaTaskCount>& spaTasks();
// The row of a check-list entry; nullptr for a number that is no task.
const SpaTask* spaTask(int entry);
