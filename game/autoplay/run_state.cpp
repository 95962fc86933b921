/*
 * Builds one line of text from the running game: time and screen first, spa progress only while
 * the spa is up, then a node count and a hash of the scene tree. The hash takes each parent before
 * its children, so the order of siblings matters as well as their values.
 */
#include "game/autoplay/run_state.h"

#include "engine/director.h"
#include "game/autoplay/screen.h"
#include "game/spa/spa_scene.h"
#include "game/ui/check_list.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace autoplay {

namespace {

// FNV-1a over what a person sees of each node, in drawing order. Each value counts as its
// eight bytes, whatever the size of a long (four in a 32-bit build, the browser's).
struct Fingerprint {
    uint32_t hash = 2166136261u;
    int nodes = 0;
    void add(int64_t value) {
        for (int i = 0; i < 8; ++i) {
            // The lowest byte goes in first, so 258 is hashed as 2, 1 and six zeros on any
            // machine.
            hash ^= uint32_t(value >> (8 * i)) & 0xffu;
            hash *= 16777619u;
        }
    }
    void add(const eng::Node& node) {
        ++nodes;
        const eng::Vec2 at = node.getPosition();
        const eng::Size size = node.getContentSize();
        // Values are rounded to hundredths, so 12.5 counts as 1250 and much finer differences drop
        // out.
        for (float v : {at.x, at.y, size.width, size.height, node.getScaleX(), node.getScaleY(),
                        node.getRotation()})
            add(std::llround(v * 100));
        add(node.getTag());
        add(node.isVisible());
        add(node.getOpacity());
        // The child count ties in the tree's shape; hidden nodes are walked too.
        add(int64_t(node.getChildrenCount()));
        for (const auto& child : node.getChildren())
            add(*child);
    }
};

} // namespace

std::string describeRunState() {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", eng::Director::getInstance().now());
    std::string line = std::string("at ") + text + " s on the " + screenName(currentScreen());
    if (const SpaScene* spa = spaRoot()) {
        line += ", ticked";
        for (int entry = 1; entry <= SpaState::kTasks; ++entry)
            if (spa->checkList && spa->checkList->isDone(entry))
                line += " " + std::to_string(entry);
        line += ", toolbox " + std::to_string(spa->state.settledToolbox());
    }
    Fingerprint print;
    if (const eng::Scene* scene = eng::Director::getInstance().getRunningScene())
        print.add(*scene);
    // The time is already copied into the line, so the buffer can be used again.
    std::snprintf(text, sizeof text, ", %d nodes #%08x", print.nodes, unsigned(print.hash));
    return line + text;
}

} // namespace autoplay
