/*
 * Holds the one generator, which runs from seed 1 until seedRandom restarts it.
 */
#include "game/core/random.h"

namespace G {

std::mt19937& random() {
    static std::mt19937 generator(1);
    return generator;
}

void seedRandom(uint32_t seed) {
    random().seed(seed);
}

int randomInt(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random());
}

} // namespace G
