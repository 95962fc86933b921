#pragma once
// The row of five flowers under each car of the car selection: one per spa setting and one for
// the dress-up, shown done once the car has played it.
#include "game/ui/layer.h"

#include <string>
#include <vector>

namespace car_marks {

// The flower kind (scene number) at each position of the row, left to right.
inline constexpr int markKinds[5] = {1, 2, 5, 3, 4};

// Whether the flower of that kind shows done for the car, from the stored keys ("%d-%d", and
// "%d-0" for the dress-up). A store that could not be read counts as empty.
bool hasPlayed(int car, int kind);

// The car's row: flower i at (34 (i - 1), 0) with tag 100 + i.
LayerPtr makeMarksRow(int car);

// The pictures of every row: the flowers of each kind and their stars.
std::vector<std::string> pictures();

// The flowers fade out over 1 s and their sparkles go at once.
void fadeOutMarks(Layer& row);

} // namespace car_marks
