/*
 * Finds a box's tools by tag; a child of another type also gives nullptr.
 */
#include "game/ui/spa_bench.h"

std::shared_ptr<SpaBench> SpaBench::create() {
    return std::make_shared<SpaBench>();
}

SpaBench::SpaBench() = default;

std::shared_ptr<ToolLayer> SpaBench::getTool(int /*page*/, int index) const {
    return std::dynamic_pointer_cast<ToolLayer>(childByTag(99 + index));
}
