/*
 * Wraps a cairo surface and its context as one owned picture, measured in units while the surface
 * holds pixels. A DensityScope sets how many pixels a unit gets, and a canvas takes that value
 * when it is made, so the scope must be open before the canvas. Every constructor but the move
 * ends in the one that adopts a surface, which checks it, works out the size in units and sets
 * round line ends and joins.
 */
#include "canvas.hpp"

#include <cmath>
#include <stdexcept>

namespace assetgen {

namespace {
double g_density = 1;

// At density 1.5 a width of 90 gives 135 pixels. The device scale lets drawing code go on using
// units.
cairo_surface_t* surfaceOf(int width, int height) {
    const int w = static_cast<int>(std::lround(width * g_density));
    const int h = static_cast<int>(std::lround(height * g_density));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_set_device_scale(s, g_density, g_density);
    return s;
}
} // namespace

DensityScope::DensityScope(double pixelsPerUnit) : previous_(g_density) {
    g_density = pixelsPerUnit;
}

// Puts back the density found at the start, so scopes can be nested as long as they end in reverse
// order.
DensityScope::~DensityScope() {
    g_density = previous_;
}

Canvas::Canvas(int width, int height) : Canvas(surfaceOf(width, height)) {}

Canvas::Canvas(const Box& area)
    : Canvas(static_cast<int>(std::lround(area.w)), static_cast<int>(std::lround(area.h))) {
    cairo_matrix_t flip;
    // Turns y over and moves the area's corner to the edge. For the area {100, 50, 200, 80}, the
    // scene point (100, 50) lands at (0, 80), the lower left, and (100, 130) at (0, 0). The
    // density is kept, since it belongs to the surface and not to this matrix.
    cairo_matrix_init(&flip, 1, 0, 0, -1, -area.x, area.y + area.h);
    cairo_set_matrix(cr_, &flip);
}

Canvas::Canvas(cairo_surface_t* adopted) : surface_(adopted) {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        // The destructor does not run when a constructor throws, so the adopted surface has to be
        // released here.
        cairo_surface_destroy(surface_);
        throw std::runtime_error("cannot make a picture surface");
    }
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(surface_, &sx, &sy);
    density_ = sx;
    width_ = static_cast<int>(std::lround(cairo_image_surface_get_width(surface_) / sx));
    height_ = static_cast<int>(std::lround(cairo_image_surface_get_height(surface_) / sy));
    cr_ = cairo_create(surface_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_), height_(other.height_), density_(other.density_),
      surface_(other.surface_), cr_(other.cr_) {
    // Emptying the source leaves one owner, and the destructor skips null pointers.
    other.surface_ = nullptr;
    other.cr_ = nullptr;
}

Canvas::~Canvas() {
    if (cr_ != nullptr) {
        cairo_destroy(cr_);
    }
    if (surface_ != nullptr) {
        cairo_surface_destroy(surface_);
    }
}

Canvas Canvas::load(const std::filesystem::path& file) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw std::runtime_error("cannot read picture " + file.string());
    }
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
        // Opaque files come back as RGB24; redraw them with an alpha channel.
        const int w = cairo_image_surface_get_width(s);
        const int h = cairo_image_surface_get_height(s);
        Canvas copy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
        cairo_set_source_surface(copy.cr(), s, 0, 0);
        cairo_paint(copy.cr());
        // The copy's context still holds its own reference to this surface as its source; only the
        // reference taken by loading is given up.
        cairo_surface_destroy(s);
        return copy;
    }
    return Canvas(s);
}

double Canvas::transparentShare() const {
    // Drawing that cairo still holds back must reach the memory before the pixels are read
    // directly.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const int w = cairo_image_surface_get_width(surface_);
    const int h = cairo_image_surface_get_height(surface_);
    long clear = 0;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            // Alpha is the top byte of an ARGB32 pixel. Values from 0 to 25 count as clear, and 26
            // does not.
            if ((row[x] >> 24) < 25.5) {
                ++clear;
            }
        }
    }
    // A picture with no pixels counts as wholly clear, which also avoids dividing by zero.
    return w * h == 0 ? 1.0 : static_cast<double>(clear) / (static_cast<double>(w) * h);
}

void setColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

} // namespace assetgen
