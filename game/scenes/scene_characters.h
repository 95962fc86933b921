#pragma once
// The car selection: four cars hop and change poses, each with a row of five flowers telling
// which settings it has played; tapping one sends it to the middle, remembers it as the chosen
// car and leads on to the scene selection.
#include "engine/scene.h"

#include <string>
#include <vector>

namespace scene_characters {

inline constexpr int tagBackground = 1;
inline constexpr int tagBackButton = 0;
inline constexpr int tagTitleA = 2;     // "5a" title
inline constexpr int tagTitle = 3;      // "5" title
inline constexpr int tagFirstCar = 90;  // cars 1 to 4: 90 to 93
inline constexpr int tagMarksRow = 108; // in each car button
inline constexpr int tagMenu = 999;
inline constexpr int tagCarLayer = 50;

inline const std::string rolesSheet = "characters/role/roles.plist";

eng::ScenePtr create();
// The pictures a new car selection shows from its first frame, for decoding them ahead.
std::vector<std::string> pictures();

} // namespace scene_characters
