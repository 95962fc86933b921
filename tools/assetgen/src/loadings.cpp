// The loading screens of both flavours ("ROX" for iOS, "TAV" for Android), in both orientations.
#include "devices.hpp"
#include "families.hpp"
#include "scenery.hpp"
#include "shared/loading_title.h"

#include <cmath>

#include <string>

namespace assetgen {

namespace {

// The sky behind is the game's own drawing (a blend and bubbles): only its parts are made here.
struct Flavour {
    const char* name;
    Color bar;
};

void writeFlavour(const AssetTree& tree, const Flavour& f) {
    for (const bool landscape : {true, false}) {
        const std::string dir =
            std::string("loadings/") + f.name + (landscape ? "/landscape/" : "/portrait/");
        for (const Device& d : tree.devices()) {
            const int w = landscape ? d.width : d.height;
            const int h = landscape ? d.height : d.width;
            const shared::TitleBox box = shared::loadingTitleBox(w, h);
            Canvas c(int(std::ceil(box.width)), int(std::ceil(box.height)));
            cairo_t* cr = c.cr();
            cairo_translate(cr, c.width() / 2.0 - box.centreX, c.height() / 2.0 - box.centreY);
            scenery::title(cr, w / 2.0, box.titleY, box.titleSize);
            label(cr, "Loading...", w / 2.0, box.wordsY, box.wordsSize, palette::white,
                  palette::outline);
            tree.png(dir + "title-" + d.pixels + ".png", c);
        }
        Canvas frame(420, 56);
        cartoon(frame.cr(), [](cairo_t* p) { roundedRect(p, 4, 4, 412, 48, 24); }, palette::white,
                {.outlineWidth = 4});
        tree.png(dir + "2.png", frame);
        Canvas bar(400, 36);
        cartoon(bar.cr(), [](cairo_t* p) { roundedRect(p, 2, 2, 396, 32, 16); }, f.bar,
                {.outlineWidth = 0});
        tree.png(dir + "1.png", bar);
    }
}

} // namespace

// One of the bubbles the loading screens scatter over their sky, at its largest.
void writeBubble(const AssetTree& tree) {
    Canvas c(64, 64);
    scenery::bubble(c.cr(), 32, 32, 30, 0.8);
    tree.png("loadings/bubble.png", c);
}

void writeLoadings(const AssetTree& tree) {
    writeBubble(tree);
    writeFlavour(tree, {"ROX", palette::buttonGreen});
    writeFlavour(tree, {"TAV", palette::buttonPink});
}

} // namespace assetgen
