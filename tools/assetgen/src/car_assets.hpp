// The parts of the cars' family of pictures (its entry, writeCars, is in families.hpp).
#pragma once

#include "car_layout.hpp"
#include "tree.hpp"

#include <functional>

namespace assetgen {

void writeCarDirt(const AssetTree& tree, const CarLayout& car);
void writeDressUp(const AssetTree& tree);

// A square icon card showing whatever `draw` paints inside `source` (y-up coordinates).
Canvas iconCard(int size, const Box& source, const std::function<void(cairo_t*)>& draw,
                const Color& card);
// The same card drawn on `cr`, a picture of size x size units.
void drawIconCard(cairo_t* cr, int size, const Box& source,
                  const std::function<void(cairo_t*)>& draw, const Color& card);

} // namespace assetgen
