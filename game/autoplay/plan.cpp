/*
 * Draws a random visit and puts it into words. The picks come from one generator in a fixed order,
 * so an added, removed or moved draw changes what the same seed yields.
 */
#include "game/autoplay/plan.h"

#include "shared/game_numbers.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <sstream>

namespace autoplay {

namespace {

int between(std::mt19937& random, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
}

} // namespace

Plan Plan::draw(std::mt19937& random) {
    Plan plan;
    plan.spaCar = between(random, 1, shared::carCount);
    plan.spaSetting = between(random, 1, 4);
    // Steps one to three cars on, wrapping round, so with four cars it never lands on the spa car:
    // 3 with a draw of 1 gives 4 % 4 + 1 = 1.
    plan.dressCar = (plan.spaCar + between(random, 0, 2)) % shared::carCount + 1;
    std::array<int, shared::dressCategoryCount> categories{};
    std::iota(categories.begin(), categories.end(), 1);
    // Taking the first few of a shuffled list means no category comes twice.
    std::shuffle(categories.begin(), categories.end(), random);
    plan.outfit.clear();
    const int items = between(random, 3, 5);
    for (int i = 0; i < items; ++i)
        plan.outfit.emplace_back(categories[size_t(i)],
                                 between(random, 1, shared::dressItemsPerCategory));
    return plan;
}

std::string Plan::describe() const {
    std::ostringstream s;
    s << "car " << spaCar << " in spa " << spaSetting << ", then car " << dressCar << " dressed in";
    for (auto [category, item] : outfit)
        s << " " << category << "." << item;
    return s.str();
}

} // namespace autoplay
