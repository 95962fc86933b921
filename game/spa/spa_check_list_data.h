#pragma once
// The spa's task card: twelve marks, one per task, in two columns.
#include "game/ui/check_list.h"

namespace spa_check_list {

CheckListDescriptor checkListData();

} // namespace spa_check_list
