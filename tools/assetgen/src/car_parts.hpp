// Drawing of each car part in the model layer's y-up coordinates; the pictures of the car
// are cut from these, and so are the whole-car views of the menus.
#pragma once

#include "car_layout.hpp"
#include "shapes.hpp"

namespace assetgen::car {

enum class Face { Smile, Laugh, Dislike };

// The outer shape of the body, for clipping dirt and coats to the paint.
void silhouette(cairo_t* cr, const CarLayout& car);
void body(cairo_t* cr, const CarLayout& car); // leaves the eye openings clear
// The same body with its eye openings left out rather than cleared, for a picture drawn as
// paths, where whatever is beneath stays.
void bodyAroundEyes(cairo_t* cr, const CarLayout& car);
void shadow(cairo_t* cr, const CarLayout& car);
void brow(cairo_t* cr, const CarLayout& car);

void whites(cairo_t* cr, const CarLayout& car);
void pupils(cairo_t* cr, const CarLayout& car);
void redEyes(cairo_t* cr, const CarLayout& car);
void closedEyes(cairo_t* cr, const CarLayout& car);
void faceEyes(cairo_t* cr, const CarLayout& car, Face face);
void faceMouth(cairo_t* cr, const CarLayout& car, Face face);
void teeth(cairo_t* cr, const CarLayout& car, const Color& enamel);
Eye mouthOpening(const CarLayout& car);
// The path of the laughing mouth's opening.
void openMouth(cairo_t* cr, const CarLayout& car);

// A wheel filling `box`; `design` 1-4 are the dress-up rims; `flat` 0 is full, 1 fully flat.
void wheel(cairo_t* cr, const Box& box, int design, double flat);

// Paints the picture of `area` at its place in the y-up coordinates of `cr`.
void placePicture(cairo_t* cr, const Canvas& picture, const Box& area);
// The box around the whole car: body, wheels, shadow (and the racer's brow).
Box wholeCarBox(const CarLayout& car);
// The whole car as the spa shows it at the start, with the given face: each part cut as its
// own picture, or with `asPaths`, each drawn straight in as paths (for a scalable picture).
void wholeCar(cairo_t* cr, const CarLayout& car, Face face, bool asPaths = false);

} // namespace assetgen::car
