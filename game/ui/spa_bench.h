#pragma once
// The holder of one spa toolbox: its box icon and tools are its own children, the n-th tagged
// 99 + n (the icon, first, is 100). The toolbox builder and the spa keep their state of the box
// in the fields below.
#include "game/ui/layer.h"
#include "game/ui/tool_layer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SpaBench : public Layer {
public:
    static std::shared_ptr<SpaBench> create();
    SpaBench();

    int currentPage = 0;
    // The box's tools in the order of its rows; the box does not own them through this list.
    std::vector<std::weak_ptr<ToolLayer>> toolPage;
    // "toolbox1" or "toolbox2".
    std::string beachName;
    // The other box, which this one hands over to when it closes.
    std::weak_ptr<SpaBench> nextBeach;
    // Closing this box opens nextBeach.
    bool canOpenAnotherToolBox = false;
    // This is the box shown.
    bool isCurrrentBench = false;
    // Run when the box has opened and when it has closed.
    std::function<void()> OpenFinishCallBackFunc;
    std::function<void()> CloseFinishCallBackFunc;
    // Lets every tool of the box take touches again.
    std::function<void()> recoveAllTools;

    // The child tagged 99 + index (the index-th tool, 1 the icon); page is not used. nullptr
    // when there is none.
    std::shared_ptr<ToolLayer> getTool(int page, int index) const;
};

using SpaBenchPtr = std::shared_ptr<SpaBench>;
