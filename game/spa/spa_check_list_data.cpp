#include "game/spa/spa_check_list_data.h"

#include "game/spa/spa_state.h"
#include "game/spa/spa_task_table.h"

#include <string>

namespace spa_check_list {

CheckListDescriptor checkListData() {
    CheckListDescriptor d;
    d.bgImage = "spa/toolbox/list/list1.png";
    d.checkImage = "spa/toolbox/list/1-bk.png";
    d.closeImage = "menu/close-small.png";
    d.closeX = 0;
    d.closeY = 540;
    // The first toolbox's tasks done, the card hands over to the second.
    d.handOverAfter = SpaState::kTasksPerBox;
    for (const SpaTask& task : spaTasks()) {
        d.checkXY.push_back(task.checkCell);
        const std::string voice = task.praiseVoice;
        d.doneSounds.push_back(voice.empty() ? "" : "sfx/spa/" + voice);
    }
    return d;
}

} // namespace spa_check_list
