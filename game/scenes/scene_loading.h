#pragma once
// The loading screen between two scenes: a sky with bubbles, the title and a filling bar. It
// preloads the next scene's pictures, effects and music, may ask for an interstitial advert, waits
// until that advert has come and gone or its countdown has run out, then hands over.
#include "engine/scene.h"
#include "game/core/advert_wait.h"
#include "game/core/resources.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace scene_loading {

// The scene to hand over to, shown through a fade of that many seconds (none when 0).
struct NextScene {
    template <class S>
    requires std::convertible_to<std::shared_ptr<S>, eng::ScenePtr> NextScene(std::shared_ptr<S> s,
                                                                              float fade = 0)
        : scene(std::move(s)), fadeSeconds(fade) {}
    eng::ScenePtr scene;
    float fadeSeconds;
};
// Makes the next scene; called once, when the screen hands over.
using SceneCreator = std::function<NextScene()>;

inline constexpr int tagBackground = 10;
inline constexpr int tagBarFrame = 11;
inline constexpr int tagBar = 12;
inline constexpr int tagTitle = 13;

// The loading screen's own pictures, for decoding them ahead.
std::vector<std::string> pictures();

// A new loading scene. The next scene is made once, when the screen hands over.
eng::ScenePtr create(const G::AssetList& images, const G::AssetList& sounds,
                     const G::AssetList& musics, SceneCreator next, const AdKind& advertKind);

} // namespace scene_loading
