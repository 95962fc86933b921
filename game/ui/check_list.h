#pragma once
// The spa's task card: a panel with one tick mark per task that slides in from the right,
// ticks off the tasks done so far one after another, and slides out again. Each finished task
// is reported by number; the card plays its praise, counts it, and shows itself after the
// hand-over count its descriptor gives (handing over from the first bench to the second) and
// after the last.
#include "game/ui/button_layer.h"
#include "game/ui/spa_bench.h"
#include "game/ui/sprite_layer.h"

#include <functional>
#include <string>
#include <vector>

struct CheckListDescriptor {
    std::string bgImage = {};    // the panel
    std::string closeImage = {}; // the close button, with its lower-left corner
    float closeX = 0, closeY = 0;
    std::string checkImage = {};         // the tick mark
    std::vector<eng::Vec2> checkXY = {}; // lower-left corner of each task's mark, in task order
    // The effect that praises each task, in task order ("" or missing: none).
    std::vector<std::string> doneSounds = {};
    // After this many tasks the card shows itself and hands over from the first bench to the
    // second (0: never).
    int handOverAfter = 0;
    float checkX = 0; // carried, not read
};

class CheckList : public SpriteLayer {
public:
    static constexpr int CLOSE_BUTTON_TAG = 10000;

    static std::shared_ptr<CheckList> create(const CheckListDescriptor& descriptor);
    CheckList();

    int checkCount = 0;
    int checkDoneCounter = 0;
    // The mark of task i is the child tagged itemTagBase + i.
    int itemTagBase = 1000;
    // The spa's first and second toolbox.
    std::weak_ptr<SpaBench> layerBeach;
    std::weak_ptr<SpaBench> layerBeach2;
    // Hands the spa over from one toolbox to the other; the spa sets it to its toolboxes'
    // switch.
    std::function<void(SpaBench& from, SpaBench& to)> swithToolBox;
    // Hooks, empty by default: before the card slides in, 2 s into sliding out, when it has
    // slid out, and after that when every task is done.
    std::function<void()> showBefore;
    std::function<void()> hideEnd;
    std::function<void()> slidOut;
    std::function<void()> doneAll;

    // Task i (1 to checkCount) is finished. Other numbers change nothing.
    void done(int i);
    bool isDone(int i) const;
    // 1.2 s later every playing sound effect stops and task i's praise (if any) plays.
    void playSoundWhenDone(int i);
    std::vector<std::string> doneSounds;
    int handOverAfter = 0;
    // Task i is not done any more; the counter stays.
    void reset(int i);
    // No task is done and the counter is 0. The hand-over the count promised and the ticks
    // still to come on the card are called off; a card that is in still slides out on time.
    void resetAll();
    void show();
    void hide();

private:
    eng::Node* mark(int i) const;
    std::vector<bool> isDone_;
    // The six-task hand-over is on its way (a reset calls it off).
    bool handOverDue_ = false;
};

using CheckListPtr = std::shared_ptr<CheckList>;
