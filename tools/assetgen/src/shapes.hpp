// The cartoon look in one place: thick dark outline, flat fill, one soft highlight, one soft
// shade, rounded corners.
#pragma once

#include "canvas.hpp"

#include <array>
#include <functional>
#include <initializer_list>
#include <string>

namespace assetgen {

using PathFn = std::function<void(cairo_t*)>;

struct Style {
    double outlineWidth = 4.0;
    bool highlight = true;
    bool shade = true;
    Color outline = palette::outline;
};

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A closed path through the corners, each given as {x, y}.
void polygon(cairo_t* cr, std::initializer_list<std::array<double, 2>> corners);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double turnDegrees = 0);
void heart(cairo_t* cr, double cx, double cy, double size, bool yUp);
// A water drop, round at the bottom and pointed at the top.
void waterDrop(cairo_t* cr, double cx, double cy, double size, bool yUp);
void blobShape(cairo_t* cr, double cx, double cy, double r, int lobes, double wobble, double phase);

// Fill the path with the colour in the cartoon style and outline it.
void cartoon(cairo_t* cr, const PathFn& path, const Color& fill, const Style& style = {});
// A plain fill without outline or lighting.
void flat(cairo_t* cr, const PathFn& path, const Color& fill);
void stroke(cairo_t* cr, const PathFn& path, const Color& color, double width);

// Runs `draw`, which paints `source` in y-up coordinates, scaled to fit and centred in
// `target` of a y-down canvas.
void drawInto(cairo_t* cr, const Box& target, const Box& source, const PathFn& draw);

// Centred text on a y-down canvas, with an outline when `edge` has alpha.
void label(cairo_t* cr, const std::string& text, double cx, double cy, double size,
           const Color& fill, const Color& edge = palette::outline.withAlpha(0));

} // namespace assetgen
