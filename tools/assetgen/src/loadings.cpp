// The loading screens of both flavours ("ROX" for iOS, "TAV" for Android), in both orientations.
#include "devices.hpp"
#include "families.hpp"
#include "scenery.hpp"

#include <string>

namespace assetgen {

namespace {

// Paints one loading screen per device size for each flavour and orientation, then a bar and its
// frame as separate images in the same folder. A flavour changes only the folder name and three
// colours; the drawing is shared.
struct Flavour {
    const char* name;
    Color top, bottom, bar;
};

void writeFlavour(const AssetTree& tree, const Flavour& f) {
    for (const bool landscape : {true, false}) {
        const std::string dir =
            std::string("loadings/") + f.name + (landscape ? "/landscape/" : "/portrait/");
        for (const Device& d : tree.devices()) {
            const int w = landscape ? d.width : d.height;
            // Device sizes are given in landscape, so portrait swaps them. The smaller side is the
            // same both ways, so text sized from it keeps its size.
            const int h = landscape ? d.height : d.width;
            Canvas c(w, h);
            scenery::bubblySky(c.cr(), w, h, f.top, f.bottom);
            scenery::title(c.cr(), w / 2.0, h * 0.35, std::min(w, h) * 0.14);
            label(c.cr(), "Loading...", w / 2.0, h * 0.62, std::min(w, h) * 0.06, palette::white,
                  palette::outline);
            tree.png(dir + d.pixels + ".png", c);
        }
        Canvas frame(420, 56);
        cartoon(frame.cr(), [](cairo_t* p) { roundedRect(p, 4, 4, 412, 48, 24); }, palette::white,
                {.outlineWidth = 4});
        tree.png(dir + "2.png", frame);
        // The bar is 20 pixels less than the frame in both directions, so centred it leaves 10 on
        // each side, clear of the frame's outline.
        Canvas bar(400, 36);
        cartoon(bar.cr(), [](cairo_t* p) { roundedRect(p, 2, 2, 396, 32, 16); }, f.bar,
                {.outlineWidth = 0});
        tree.png(dir + "1.png", bar);
    }
}

} // namespace

void writeLoadings(const AssetTree& tree) {
    writeFlavour(tree,
                 {"ROX", palette::buttonBlue, palette::buttonTeal.tint(0.4), palette::buttonGreen});
    writeFlavour(
        tree, {"TAV", palette::buttonOrange, palette::buttonYellow.tint(0.4), palette::buttonPink});
}

} // namespace assetgen
