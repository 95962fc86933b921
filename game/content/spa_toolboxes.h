#pragma once
// The spa's two toolboxes, shown one at a time in a column at the left edge.
// When a box opens its tools drop out of the icon to their places; when it
// closes they rise back into it and, if allowed, the box hands over to the
// other one: the closing icon shrinks away while the other box's icon hops in,
// grows and opens.
#include "game/content/spa_toolbox_rows.h"
#include "game/ui/spa_bench.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ToolLayer;
class ButtonLayer;

// A toolbox of the spa: the box icon (tag 100) and its tools (tags 101 and on), with the rows
// it was built from and the icon's kept open and close animations.
class SpaToolBox : public SpaBench {
public:
    static std::shared_ptr<SpaToolBox> create();

    std::vector<config_bench::ToolRow> originalData;
    std::function<void()> toolboxOpenAction;
    std::function<void()> toolboxCloseAction;

    ToolLayer* icon() const;
};

namespace config_bench {

inline constexpr int TOOLBOX_SHOWN_Z = 10001;
inline constexpr int TOOLBOX_HIDDEN_Z = 10000;

// Builds toolbox 1 / toolbox 2 into parent at z and makes it a responder of
// parent.
std::shared_ptr<SpaToolBox> createSpaBench(Layer* parent, int z);
std::shared_ptr<SpaToolBox> createSpaBench2(Layer* parent, int z);

// Shows the box's icon and opens the box: its tools drop in.
void itemsDropAnimate(SpaBench& box);

// Closes from; at the end of the close the box hands over to `to` when from's
// canOpenAnotherToolBox is set. `to` becomes the current box either way.
void swithToolBox(SpaBench& from, SpaBench& to);

} // namespace config_bench
