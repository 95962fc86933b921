#pragma once
// The game's one source of randomness, seeded from the run's settings so a test or a replay
// sees the same choices every time.
#include <cstdint>
#include <random>

namespace G {

std::mt19937& random();
void seedRandom(uint32_t seed);
// A whole number from lo to hi, both included.
int randomInt(int lo, int hi);

} // namespace G
