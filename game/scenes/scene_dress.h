#pragma once
// The dress-up: the chosen car stands on a stage and the child dresses it from the panel on
// the left. A chosen item flies onto the car with sparkles, the car smiles or laughs, and a
// voice praises every fourth choice from the first on. The camera button saves a picture of
// the dressed car; the forward button leads back to the car selection.
#include "engine/scene.h"

#include <string>
#include <vector>

namespace scene_dress {

// Children of the root layer.
inline constexpr int tagStage = 1;
inline constexpr int tagPanel = 2;
inline constexpr int tagSparkles = 3;
inline constexpr int tagMenu = 10000;
// Children of the stage.
inline constexpr int tagBackground = 1;
inline constexpr int tagModel = 2;

// Seconds after entering before the scene takes any touch.
inline constexpr float touchesOffSeconds = 1.7f;

// A new dress-up of the car in G::characterId.
eng::ScenePtr create();
// The pictures a new dress-up of the car shows from its first frame (the car's parts, the
// panel, the first category's icons, the sparkles), for decoding them ahead.
std::vector<std::string> pictures(int car);

} // namespace scene_dress
