/*
 * Turns the class name in a descriptor row into a new layer, through one table of factories that
 * registration writes and creation reads.
 */
#include "game/ui/button_layer.h"
#include "game/ui/layer.h"
#include "game/ui/scroll_layer.h"
#include "game/ui/sprite_layer.h"
#include "game/ui/tool_layer.h"

#include <map>

namespace {
// The kit's classes by the names that descriptor rows give them.
std::map<std::string, LayoutFactory>& layoutClasses() {
    // Built on the first call, so a registration made during static initialisation still finds the
    // table ready.
    static std::map<std::string, LayoutFactory> classes = {
        {"Layer", [] { return Layer::create(); }},
        {"SpriteLayer", [] { return LayerPtr(SpriteLayer::create()); }},
        {"ButtonLayer", [] { return LayerPtr(ButtonLayer::create()); }},
        {"ScrollLayer", [] { return LayerPtr(ScrollLayer::create()); }},
        {"ToolLayer", [] { return LayerPtr(ToolLayer::create()); }},
    };
    return classes;
}
} // namespace

void registerLayoutClass(const std::string& cls, LayoutFactory factory) {
    // A name already in the table gets the new factory, built-in ones included.
    layoutClasses()[cls] = std::move(factory);
}

LayerPtr createLayoutClass(const std::string& cls) {
    const auto& classes = layoutClasses();
    const auto found = classes.find(cls);
    return found != classes.end() ? found->second() : nullptr;
}
