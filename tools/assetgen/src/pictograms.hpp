// White pictograms that say what a button does, and the little pictures of the spa's tasks.
// All take y-down coordinates: a centre and a size.
#pragma once

#include "shapes.hpp"

namespace assetgen::pictogram {

void play(cairo_t* cr, double cx, double cy, double s, const Color& c);
void back(cairo_t* cr, double cx, double cy, double s, const Color& c);
void forward(cairo_t* cr, double cx, double cy, double s, const Color& c);
void arrowRight(cairo_t* cr, double cx, double cy, double s, const Color& c);
void home(cairo_t* cr, double cx, double cy, double s, const Color& c);
void sound(cairo_t* cr, double cx, double cy, double s, const Color& c, bool on);
void reset(cairo_t* cr, double cx, double cy, double s, const Color& c);
void camera(cairo_t* cr, double cx, double cy, double s, const Color& c);
void cross(cairo_t* cr, double cx, double cy, double s, const Color& c);
void check(cairo_t* cr, double cx, double cy, double s, const Color& c);
void checkList(cairo_t* cr, double cx, double cy, double s, const Color& c);
void menu(cairo_t* cr, double cx, double cy, double s, const Color& c);
void save(cairo_t* cr, double cx, double cy, double s, const Color& c);
void starRate(cairo_t* cr, double cx, double cy, double s, const Color& c);
void grid(cairo_t* cr, double cx, double cy, double s, const Color& c);

// Task n of the spa's check list (1 leaves ... 12 perfume) drawn in `box`.
void task(cairo_t* cr, int n, const Box& box);

} // namespace assetgen::pictogram
