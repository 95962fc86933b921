/*
 * Keeps one engine-wide seed and counter, from which new generators get their seeds, and the
 * generator's own arithmetic.
 */
#include "random.h"

namespace eng {

namespace {
uint64_t g_seed = 0x5eedb0bb1e5ULL;
uint64_t g_issued = 0;
} // namespace

void setRandomSeed(uint64_t seed) {
    g_seed = seed;
    g_issued = 0;
}

uint64_t nextRandomSeed() {
    Random r(g_seed + 0x9e3779b97f4a7c15ULL * ++g_issued);
    return r.next();
}

uint64_t Random::next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

float Random::uniform() {
    // The top 24 bits fit a float exactly, so the result cannot round up to 1.
    return float(next() >> 40) / float(1ULL << 24);
}

float Random::symmetric() {
    return uniform() * 2 - 1;
}

} // namespace eng
