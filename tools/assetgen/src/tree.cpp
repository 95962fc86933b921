/*
 * Places asset names under the root folder, creating parent folders as needed, and throws when a
 * PNG or text file cannot be written.
 */
#include "tree.hpp"

#include <fstream>
#include <stdexcept>

namespace assetgen {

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

void AssetTree::text(const std::string& name, const std::string& content) const {
    std::ofstream out(pathOf(name), std::ios::binary);
    out << content;
    // A failed open shows up here too, since writing leaves the stream failed.
    if (!out) {
        throw std::runtime_error("cannot write " + name);
    }
}

} // namespace assetgen
