// The dress-up pieces, each drawn into its box in y-up coordinates, so the same drawing serves
// the piece worn on the car and its icon in the panel.
#pragma once

#include "car_layout.hpp"
#include "shapes.hpp"
#include "shared/game_numbers.h"

#include <array>

namespace assetgen::dress {

inline constexpr int itemsPerCategory = shared::dressItemsPerCategory;

void hat(cairo_t* cr, const Box& box, int item);
void glasses(cairo_t* cr, const CarLayout& car, int item);
void neck(cairo_t* cr, const Box& box, int item);
void sticker(cairo_t* cr, const Box& box, int item);
void beside(cairo_t* cr, const Box& box, int item);

// Where the decorations beside the car stand, as the dress-up places them.
inline constexpr std::array<Box, itemsPerCategory> besideBoxes{{
    at(shared::besideCorners[0], 110, 170),
    at(shared::besideCorners[1], 90, 110),
    at(shared::besideCorners[2], 90, 80),
    at(shared::besideCorners[3], 90, 90),
}};

} // namespace assetgen::dress
