#pragma once
// The scene selection: the four spa settings and the dress-up bob and blink; tapping one sends
// it to the middle, remembers it as the chosen scene, records that the chosen car has played
// it and leads on through the loading screen.
#include "engine/scene.h"

#include <string>
#include <vector>

namespace scene_characters2 {

inline constexpr int tagBackground = 1;
inline constexpr int tagBackButton = 0;
inline constexpr int tagMenu = 107;
inline constexpr int tagItemLayer = 60;
inline constexpr int tagFirstPicture = 90; // scenes 1 to 5: 90 to 94
inline constexpr int tagHighlight = 1;     // in each picture

eng::ScenePtr create();
// The pictures a new scene selection shows from its first frame, for decoding them ahead.
std::vector<std::string> pictures();

} // namespace scene_characters2
