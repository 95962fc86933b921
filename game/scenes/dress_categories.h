#pragma once
// The six categories of the dress-up panel for one car: wheels, stickers, hats, glasses,
// neck decorations and decorations beside the car, four items each.
#include "game/ui/dress_bench.h"
#include "shared/game_numbers.h"

#include <memory>
#include <vector>

namespace dress_categories {

inline constexpr int count = shared::dressCategoryCount;

// Category k (1 to 6) is element k - 1; every row changes parts of `model`.
std::vector<DressCategoryRow> rows(int car, const std::weak_ptr<eng::Node>& model);

} // namespace dress_categories
