#pragma once
// Pictures for the widget gallery, drawn in memory in the game's cartoon style (flat fills,
// thick dark-blue outlines, rounded corners) for as long as the generated art is not there.
#include "engine/image.h"
#include "engine/math.h"

#include <string>

namespace gallery_pictures {

// A rounded plate with an outline: buttons, panels, the car's body.
eng::Image plate(int w, int h, eng::Color4B fill, float radius, float outline = 4);
// A disc with an outline: wheels, flowers.
eng::Image disc(int size, eng::Color4B fill, float outline = 4);
// Brown splats of mud inside a clear margin.
eng::Image mud(int w, int h);
// White bubbly clusters.
eng::Image foam(int w, int h);
// A soft round brush: opaque in the middle, fading out to its rim.
eng::Image softDot(int size);
// A soft dark ellipse under a tool.
eng::Image shadow(int w, int h);
// A tick for the check list.
eng::Image tick(int size);

// Makes `name` load as the picture unless an asset of that name can be found.
void provide(const std::string& name, const eng::Image& picture);

} // namespace gallery_pictures
