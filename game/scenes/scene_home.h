#pragma once
// The title screen: the game's car art, the bouncing play button and the more-games button.
// It is the first scene of every run and where the in-game menu leads back to.
#include "engine/scene.h"

#include <string>
#include <vector>

namespace scene_home {

inline constexpr int tagPlayer1 = 10; // the car art inside the car group
inline constexpr int tagPlayButton = 2;
inline constexpr int tagMoreGames = 3;
inline constexpr int tagMenu = 999;
inline constexpr int tagTitle = 4; // "Bubbly Wheels"

eng::ScenePtr create();
// The pictures a new title shows from its first frame, for decoding them ahead.
std::vector<std::string> pictures();

} // namespace scene_home
