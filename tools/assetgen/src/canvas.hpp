// A cairo picture of a fixed size, the unit every asset is drawn on.
#pragma once

#include "palette.hpp"

#include <cairo.h>
#include <filesystem>
#include <string>

namespace assetgen {

// A rectangle in y-up coordinates: (x, y) is its lower-left corner.
struct Box {
    double x, y, w, h;
};

// Pixels a unit of the art being made: pictures are drawn in the game's design units and come
// out at the density of the screen they are made for, while this lives.
class DensityScope {
public:
    explicit DensityScope(double pixelsPerUnit);
    ~DensityScope();
    DensityScope(const DensityScope&) = delete;
    DensityScope& operator=(const DensityScope&) = delete;

private:
    double previous_;
};

class Canvas {
public:
    // A picture of width x height units, at the density of the art being made.
    Canvas(int width, int height);
    // A picture covering `area` of a y-up scene: drawing uses the scene's coordinates, so parts
    // cut from one scene line up wherever the game places their lower-left corners.
    explicit Canvas(const Box& area);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    // Size in units; the surface has density() pixels a unit.
    int width() const { return width_; }
    int height() const { return height_; }
    double density() const { return density_; }

    // Share of pixels whose alpha is below a tenth of full, the measure the game uses for
    // its scratch layers.
    double transparentShare() const;

    // A picture file, one pixel a unit.
    static Canvas load(const std::filesystem::path& file);

private:
    explicit Canvas(cairo_surface_t* adopted);
    int width_ = 0;
    int height_ = 0;
    double density_ = 1;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

void setColor(cairo_t* cr, const Color& c);

} // namespace assetgen
