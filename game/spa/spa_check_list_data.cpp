#include "game/spa/spa_check_list_data.h"

namespace spa_check_list {

CheckListDescriptor checkListData() {
    CheckListDescriptor d;
    d.bgImage = "spa/toolbox/list/list1.png";
    d.checkImage = "spa/toolbox/list/1-bk.png";
    d.closeImage = "menu/close-small.png";
    d.closeX = 0;
    d.closeY = 540;
    // Tasks 1-6 (the first toolbox) in the left column, 7-12 in the right, top to bottom.
    for (float x : {150.0f, 354.0f})
        for (float y : {465.0f, 386.0f, 305.0f, 224.0f, 145.0f, 65.0f})
            d.checkXY.push_back({x, y});
    return d;
}

} // namespace spa_check_list
