// Full-screen backgrounds, drawn for any size on a y-down canvas.
#pragma once

#include "shapes.hpp"

namespace assetgen::scenery {

void spaGarage(cairo_t* cr, double w, double h);
void beachWash(cairo_t* cr, double w, double h);
void forestStream(cairo_t* cr, double w, double h);
void cityRooftop(cairo_t* cr, double w, double h);
void stage(cairo_t* cr, double w, double h);
void sunnyHills(cairo_t* cr, double w, double h);
void showroom(cairo_t* cr, double w, double h);
void bubblySky(cairo_t* cr, double w, double h, const Color& top, const Color& bottom);
// One soap bubble of radius r centred on (x, y), y down, at the given opacity.
void bubble(cairo_t* cr, double x, double y, double r, double alpha);
void title(cairo_t* cr, double cx, double cy, double size);

} // namespace assetgen::scenery
