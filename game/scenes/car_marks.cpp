/*
 * Shows which kinds a car has been played with, as a row of flowers. The stored flags decide which
 * flowers are marked done while the row is built; a row already built does not follow later
 * changes. The row and the picture list both go through markKinds, so they cover the same kinds in
 * the same order.
 */
#include "game/scenes/car_marks.h"

#include "engine/action.h"
#include "engine/director.h"
#include "game/core/game_log.h"
#include "game/ui/star_drop.h"

#include <cstdio>
#include <string>

namespace {

std::string key(int car, int scene) {
    char buf[32];
    // Car 3 with kind 5 gives "3-5". Two 32-bit numbers and the dash need at most 24 bytes with
    // the end mark.
    std::snprintf(buf, sizeof buf, "%d-%d", car, scene);
    return buf;
}

} // namespace

namespace car_marks {

bool hasPlayed(int car, int kind) {
    eng::UserDefaults& defaults = eng::Director::getInstance().getUserDefaults();
    // An unreadable store reads as empty: the flowers show plain, and what this run plays
    // still shows.
    static bool logged = false;
    if (!defaults.loadedCleanly() && !logged) {
        gameLog("the stored progress could not be read; the flowers show plain");
        logged = true;
    }
    // Kind 5 also counts as played when the flag is stored under 0: for car 3 either "3-5" or
    // "3-0" is enough.
    return defaults.getBoolForKey(key(car, kind)) ||
           (kind == 5 && defaults.getBoolForKey(key(car, 0)));
}

LayerPtr makeMarksRow(int car) {
    auto row = Layer::create();
    row->setPosition({120, 8});
    for (int i = 1; i <= 5; ++i) {
        const int kind = markKinds[i - 1];
        auto mark = StarDrop::create(kind);
        // The flowers stand 34 apart, from 0 to 136, and carry the tags 101 to 105.
        mark->setPosition({34.0f * float(i - 1), 0});
        if (hasPlayed(car, kind))
            mark->done();
        row->addChild(mark, 10000, 100 + i);
    }
    return row;
}

std::vector<std::string> pictures() {
    std::vector<std::string> names;
    for (const int kind : markKinds)
        for (std::string& name : StarDrop::pictures(kind))
            names.push_back(std::move(name));
    return names;
}

void fadeOutMarks(Layer& row) {
    for (const auto& mark : row.getChildren()) {
        // Either flower may be absent and is then skipped. The sparkles vanish at once while the
        // flowers take a second to fade.
        for (int tag : {StarDrop::TAG_PLAIN_FLOWER, StarDrop::TAG_KIND_FLOWER})
            if (eng::Node* flower = mark->getChildByTag(tag))
                flower->runAction(eng::FadeOut(1));
        if (eng::Node* sparkles = mark->getChildByTag(StarDrop::TAG_STARS))
            sparkles->setVisible(false);
    }
}

} // namespace car_marks
