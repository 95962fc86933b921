/*
 * Writes pictures and text below a root folder; each writer gets its path from pathOf and throws
 * std::runtime_error with the relative name when it finds that the output failed.
 */
#include "tree.hpp"

#include <cairo-svg.h>

#include <fstream>
#include <stdexcept>

namespace assetgen {

// Creating the parents here lets a name bring its own folders, such as toolbar/ipad.png; folders
// that exist are no error.
std::filesystem::path AssetTree::pathOf(const std::string& name) const {
    std::filesystem::path p = root_ / name;
    std::filesystem::create_directories(p.parent_path());
    return p;
}

void AssetTree::png(const std::string& name, const Canvas& canvas) const {
    cairo_surface_flush(canvas.surface());
    if (cairo_surface_write_to_png(canvas.surface(), pathOf(name).c_str()) !=
        CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + name);
    }
}

void AssetTree::svg(const std::string& name, int width, int height,
                    const std::function<void(cairo_t*)>& draw) const {
    cairo_surface_t* surface = cairo_svg_surface_create(pathOf(name).c_str(), width, height);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    // The context's error is read before cairo_destroy. Finishing the surface completes the SVG,
    // so its status is read after that and before the surface is destroyed.
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t written = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (drawn != CAIRO_STATUS_SUCCESS || written != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + name);
    }
}

void AssetTree::text(const std::string& name, const std::string& content) const {
    std::ofstream out(pathOf(name), std::ios::binary);
    out << content;
    if (!out) {
        throw std::runtime_error("cannot write " + name);
    }
}

} // namespace assetgen
