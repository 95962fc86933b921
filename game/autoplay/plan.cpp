#include "game/autoplay/plan.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace autoplay {

namespace {

int between(std::mt19937& random, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
}

} // namespace

Plan Plan::draw(std::mt19937& random) {
    Plan plan;
    plan.spaCar = between(random, 1, 4);
    plan.spaSetting = between(random, 1, 4);
    plan.dressCar = (plan.spaCar + between(random, 0, 2)) % 4 + 1;
    std::array<int, 6> categories = {1, 2, 3, 4, 5, 6};
    std::shuffle(categories.begin(), categories.end(), random);
    plan.outfit.clear();
    const int items = between(random, 3, 5);
    for (int i = 0; i < items; ++i)
        plan.outfit.emplace_back(categories[size_t(i)], between(random, 1, 4));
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
