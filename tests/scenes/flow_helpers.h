#pragma once
// Small helpers for driving the game's screens through the harness.
#include "engine/director.h"
#include "engine/node.h"
#include "game/ui/layer.h"
#include "tests/support/game_harness.h"

#include <functional>

namespace bwtest {

// The running scene's root layer (its last child), or nullptr.
inline Layer* rootLayer(const GameHarness& game) {
    eng::Scene* scene = game.scene();
    if (!scene || scene->getChildren().empty())
        return nullptr;
    return dynamic_cast<Layer*>(scene->getChildren().back().get());
}

// The world position of a node's centre, where a finger lands to touch it.
inline eng::Vec2 centreOf(const eng::Node& node) {
    const eng::Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

// Steps frame by frame until `done` holds or `limit` seconds have passed; the seconds it took,
// or -1.
inline double stepUntil(GameHarness& game, const std::function<bool()>& done, double limit,
                        float frame = 1.0f / 60) {
    double waited = 0;
    while (waited <= limit) {
        if (done())
            return waited;
        game.step(frame, frame);
        waited += frame;
    }
    return -1;
}

// Replaces the running scene with `scene` and lets the change take effect.
inline void show(GameHarness& game, const eng::ScenePtr& scene) {
    eng::Director::getInstance().replaceScene(scene);
    game.step(1.0f / 60);
}

} // namespace bwtest
