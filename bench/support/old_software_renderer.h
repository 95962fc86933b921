#pragma once
// The game's drawing path before its own compositor (SDL's software renderer): the benchmark
// compares frame times with it, a test the pixels drawn.
#include "engine/renderer.h"

#include <memory>

namespace bench {

std::unique_ptr<eng::Renderer> createOldSoftwareRenderer(int widthPx, int heightPx);

} // namespace bench
