// Drawings of the spa tools in their own y-up coordinates (origin at the lower-left corner).
#pragma once

#include "shapes.hpp"

namespace assetgen::tools {

void leafBlower(cairo_t* cr, bool blowing);
void foamBottle(cairo_t* cr, bool foaming);
void shower(cairo_t* cr, bool running);
void sponge(cairo_t* cr, bool soapy);
void dropBottle(cairo_t* cr, bool squeezed);
void dropLevel(cairo_t* cr);
void dropNozzle(cairo_t* cr);
void drop(cairo_t* cr);
void toothbrush(cairo_t* cr, bool withPaste);
void polisher(cairo_t* cr, bool spinning);
void pump(cairo_t* cr, int state);     // 0 resting, 1 held, 2 pressed
void tweezers(cairo_t* cr, int state); // 0 resting, 1 open, 2 pinched
void wheelBrush(cairo_t* cr, bool scrubbing);
void waxSpray(cairo_t* cr, bool spraying);
void perfume(cairo_t* cr, bool spraying);
void cup(cairo_t* cr, double water); // water 0..1
void tray(cairo_t* cr);
void broom(cairo_t* cr, int frame);
void toolbox(cairo_t* cr, double w, double h, const Color& colour, bool open, int number);
void sparkleFlash(cairo_t* cr, double w, double h);
// The eye on everything for the eyes: `half` is half its width, centred at (cx, cy).
void eyeEmblem(cairo_t* cr, double cx, double cy, double half);

} // namespace assetgen::tools

#include <string>

namespace assetgen {
// Tool `base` ("1" to "12") in its resting state, fitted into `target` of a y-down canvas.
void drawToolPicture(cairo_t* cr, const std::string& base, const Box& target);
} // namespace assetgen
