#pragma once
// The idle hop and tilt shared by the car and scene selections' pictures.
#include "engine/node.h"

// Endless hops of 2 s to the left and back, and a tilt between 4 and -4 degrees, side by side.
void startBobbing(eng::Node& node);
