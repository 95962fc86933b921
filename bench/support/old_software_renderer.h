#pragma once
// The game's drawing path before its own compositor (SDL's software renderer), for comparing
// frame times in the benchmark.
#include "engine/renderer.h"

#include <memory>

namespace bench {

std::unique_ptr<eng::Renderer> createOldSoftwareRenderer(int widthPx, int heightPx);

} // namespace bench
