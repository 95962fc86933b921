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

class Canvas {
public:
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
    int width() const { return width_; }
    int height() const { return height_; }

    // Share of pixels whose alpha is below a tenth of full, the measure the game uses for
    // its scratch layers.
    double transparentShare() const;

    static Canvas load(const std::filesystem::path& file);

private:
    explicit Canvas(cairo_surface_t* adopted);
    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

void setColor(cairo_t* cr, const Color& c);

} // namespace assetgen
