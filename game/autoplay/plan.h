#pragma once
// The visit the scripted player makes: which car goes to the spa and in which setting, which
// car is dressed up and in what. Drawn from the run's randomness, so one seed is one visit.
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace autoplay {

struct Plan {
    int spaCar = 1;     // 1 to 4
    int spaSetting = 1; // 1 to 4
    int dressCar = 2;   // 1 to 4
    // (category 1 to 6, item 1 to 4) in the order chosen.
    std::vector<std::pair<int, int>> outfit = {{1, 2}, {3, 1}, {4, 3}};

    // A visit drawn from the generator: a spa car and setting, another car to dress, three to
    // five items from different categories.
    static Plan draw(std::mt19937& random);
    std::string describe() const;
};

} // namespace autoplay
