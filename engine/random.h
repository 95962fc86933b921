#pragma once
// Deterministic randomness for the engine's own effects (particles), so that renders repeat
// exactly run after run. Each user takes its own generator seeded from the engine seed.
#include <cstdint>

namespace eng {

// Sets the engine seed and restarts the sequence of per-system seeds.
void setRandomSeed(uint64_t seed);
// A fresh seed for the next generator: differs per call, repeats after setRandomSeed.
uint64_t nextRandomSeed();

// Small fast generator (splitmix64).
class Random {
public:
    explicit Random(uint64_t seed = 0) : state_(seed) {}
    uint64_t next();
    float uniform();   // [0, 1)
    float symmetric(); // [-1, 1)

private:
    uint64_t state_;
};

} // namespace eng
