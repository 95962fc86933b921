#pragma once
// A small lively scene built from generated pictures (no asset files), shown until the game
// provides its own scenes and used by the engine's tests and benchmarks.
#include "scene.h"

namespace eng {

// Tags of the parts a test may look at.
enum SampleSceneTag { kSampleCar = 2, kSampleTitle = 3, kSampleBubbles = 4 };

ScenePtr createSampleScene();

} // namespace eng
