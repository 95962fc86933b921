/*
 * Packs frames into rows on one texture and writes it with a property list of their rectangles.
 * Places are worked out first, because the texture's size depends on them, and entry i of the
 * places belongs to frame i when the frames are drawn and listed.
 */
#include "sheet.hpp"

#include "plist.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace assetgen {

namespace {
constexpr int gap = 2; // keeps filtering from bleeding a neighbour into a frame
std::string rect(int x, int y, int w, int h) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "{{%d,%d},{%d,%d}}", x, y, w, h);
    return buf;
}
std::string size(int w, int h) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "{%d,%d}", w, h);
    return buf;
}
} // namespace

void writeSheet(const AssetTree& tree, const std::string& plistName, const std::string& textureName,
                std::vector<Frame>& frames) {
    // Shelf packing in the given order, rows no wider than a square-ish texture.
    long area = 0;
    int widest = 0;
    for (const Frame& f : frames) {
        area += static_cast<long>(f.picture.width() + gap) * (f.picture.height() + gap);
        widest = std::max(widest, f.picture.width() + gap);
    }
    // Starting from the widest frame means that each frame fits in a row. For a widest of 102 and
    // an area of 40000, the limit goes 102, 166, 230 and stops, as 230 squared is 52900.
    int limit = widest;
    while (static_cast<long>(limit) * limit < area) {
        limit += 64;
    }
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = 0, y = 0, rowHeight = 0, width = 0;
    for (const Frame& f : frames) {
        // The gap is left out of this test because the last frame in a row needs none on its
        // right.
        if (x > 0 && x + f.picture.width() > limit) {
            x = 0;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += f.picture.width() + gap;
        // x already includes the gap after this frame, which must not widen the texture.
        width = std::max(width, x - gap);
        rowHeight = std::max(rowHeight, f.picture.height());
    }
    const int height = y + rowHeight;
    Canvas texture(width, height);
    // The list counts the texture's pixels, whatever the density of the art.
    const auto px = [&](int units) {
        // At a density of 2, a gap of 2 units becomes 4 pixels. Drawing below keeps using units;
        // only the listed numbers are converted.
        return static_cast<int>(std::lround(units * texture.density()));
    };
    plist::Dict list;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        cairo_set_source_surface(texture.cr(), f.picture.surface(), places[i].x, places[i].y);
        cairo_paint(texture.cr());
        list.emplace(f.name,
                     plist::Dict{
                         {"frame", rect(px(places[i].x), px(places[i].y), px(f.picture.width()),
                                        px(f.picture.height()))},
                         {"offset", "{0,0}"},
                         {"rotated", false},
                         {"sourceSize", size(px(f.picture.width()), px(f.picture.height()))},
                     });
    }
    tree.png(textureName, texture);
    // The list and the texture share a folder, so the bare file name is enough.
    const std::string textureFile = std::filesystem::path(textureName).filename().string();
    plist::Dict root{
        {"frames", std::move(list)},
        {"metadata", plist::Dict{{"format", 2},
                                 {"textureFileName", textureFile},
                                 {"size", size(px(width), px(height))}}},
    };
    tree.text(plistName, plist::document(root));
}

} // namespace assetgen
