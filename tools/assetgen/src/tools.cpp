// The spa's toolbox art: tools in their states, the boxes, the toolbar column, the pop-up
// tips, the rinse cup, the tray, the broom and the brushes.
#include "devices.hpp"
#include "families.hpp"
#include "pictograms.hpp"
#include "sheet.hpp"
#include "tool_art.hpp"
#include "tool_layout.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

namespace {

const std::string dir = "spa/toolbox/";

// Only the width and height of `t` are read here, so callers may pass a throwaway ToolPicture with
// zero tips. The file name comes from `name`, not from t.base.
void toolPng(const AssetTree& tree, const std::string& name, const ToolPicture& t,
             const std::function<void(cairo_t*)>& draw) {
    Canvas c(Box{0, 0, static_cast<double>(t.width), static_cast<double>(t.height)});
    draw(c.cr());
    tree.png(dir + name, c);
}

// Draws tool `base`'s first state, for the tips and the check list.
void drawTool(cairo_t* cr, const std::string& base) {
    using namespace tools;
    // The lambdas give the drawings one signature, although the second parameter is an int for
    // pump and tweezers and a bool for the others. Being static, the map is built once, on the
    // first call.
    static const std::map<std::string, std::function<void(cairo_t*)>> first{
        {"1", [](cairo_t* c) { leafBlower(c, false); }},
        {"2", [](cairo_t* c) { foamBottle(c, false); }},
        {"3", [](cairo_t* c) { shower(c, false); }},
        {"4", [](cairo_t* c) { sponge(c, false); }},
        {"5", [](cairo_t* c) { dropBottle(c, false); }},
        {"6", [](cairo_t* c) { toothbrush(c, false); }},
        {"7", [](cairo_t* c) { polisher(c, false); }},
        {"8", [](cairo_t* c) { pump(c, 0); }},
        {"9", [](cairo_t* c) { tweezers(c, 0); }},
        {"10", [](cairo_t* c) { wheelBrush(c, false); }},
        {"11", [](cairo_t* c) { waxSpray(c, false); }},
        {"12", [](cairo_t* c) { perfume(c, false); }},
    };
    first.at(base)(cr);
}

const ToolPicture& pictureOf(const std::string& base) {
    for (const ToolPicture& t : toolPictures) {
        if (base == t.base) {
            return t;
        }
    }
    // "12" is not in toolPictures and gets its size here. So does an unknown base such as "14",
    // without an error; it is at() in drawTool that throws std::out_of_range for it.
    return perfumePicture;
}

void writeToolStates(const AssetTree& tree) {
    using namespace tools;
    // Writes the pair of a two-state tool: "a" drawn with false, "b" with true. The inner lambdas
    // may hold references because toolPng calls them before it returns.
    const auto two = [&](const ToolPicture& t, const std::function<void(cairo_t*, bool)>& draw) {
        toolPng(tree, std::string(t.base) + "a.png", t, [&](cairo_t* c) { draw(c, false); });
        toolPng(tree, std::string(t.base) + "b.png", t, [&](cairo_t* c) { draw(c, true); });
    };
    two(toolPictures[0], leafBlower);
    two(toolPictures[1], foamBottle);
    two(toolPictures[2], shower);
    two(toolPictures[3], sponge);
    const ToolPicture& bottle = toolPictures[4];
    // The bottle's letters start at b because writeSign writes 5a.png.
    toolPng(tree, "5b.png", bottle, [](cairo_t* c) { dropBottle(c, false); });
    toolPng(tree, "5c.png", bottle, [](cairo_t* c) { dropBottle(c, true); });
    toolPng(tree, "5d.png", {"5d", 24, 100, 0, 0, true}, dropLevel);
    toolPng(tree, "5e.png", {"5e", 24, 16, 0, 0, true}, dropNozzle);
    toolPng(tree, "5f.png", {"5f", 16, 24, 0, 0, true}, drop);
    two(toolPictures[5], toothbrush);
    two(toolPictures[6], polisher);
    for (int state = 0; state < 3; ++state) {
        // State numbers become letters: 0 gives a and 2 gives c, so the pressed pump is 8c.png and
        // the pinched tweezers are 9c.png.
        const std::string letter(1, static_cast<char>('a' + state));
        toolPng(tree, "8" + letter + ".png", toolPictures[7], [&](cairo_t* c) { pump(c, state); });
        toolPng(tree, "9" + letter + ".png", toolPictures[8],
                [&](cairo_t* c) { tweezers(c, state); });
    }
    two(toolPictures[9], wheelBrush);
    two(toolPictures[10], waxSpray);
    two(perfumePicture, perfume);
    // The position sets the letter: 14a.png is the cup at 0.8 and 14d.png the empty one.
    const double levels[] = {0.8, 0.5, 0.25, 0.0};
    for (int k = 0; k < 4; ++k) {
        // The literal is made a std::string first, since adding a char to a plain literal would
        // move a pointer instead of appending.
        toolPng(tree, std::string("14") + static_cast<char>('a' + k) + ".png", cupPicture,
                [&](cairo_t* c) { cup(c, levels[k]); });
    }
    toolPng(tree, "15.png", {"15", 140, 100, 0, 0, true},
            [](cairo_t* c) { sparkleFlash(c, 140, 100); });
    toolPng(tree, "16.png", {"16", trayWidth, trayHeight, 0, 0, true}, tray);
}

// The fixed picture under the eye-drop bottle in the first box: a low stand the bottle stands
// on, whole and in view, with an eye on its front so it reads as the eye drops' place.
void writeSign(const AssetTree& tree) {
    Canvas c(Box{0, 0, 120, 60});
    cairo_t* cr = c.cr();
    // The front is widest at its top edge, x 8 to 112, which is also the span of the ellipse laid
    // over it (60 - 52 to 60 + 52). Change both together, or the top no longer meets the front's
    // corners.
    cartoon(
        cr,
        [](cairo_t* p) {
            polygon(p, {{8, 26}, {112, 26}, {106, 4}, {14, 4}});
        },
        palette::buttonTeal);
    // The top the bottle stands on.
    cartoon(cr, [](cairo_t* p) { ellipse(p, 60, 27, 52, 6); }, palette::buttonTeal.tint(0.25),
            {.outlineWidth = 3, .highlight = false});
    tools::eyeEmblem(cr, 60, 15, 13);
    tree.png(dir + "5a.png", c);
}

void writeBroom(const AssetTree& tree) {
    const ToolPicture broomPicture{"broom", 160, 200, 0, 0, true};
    toolPng(tree, "broom.png", broomPicture, [](cairo_t* c) { tools::broom(c, 1); });
    std::vector<Frame> frames;
    for (int k = 0; k < 3; ++k) {
        Canvas c(Box{0, 0, 160, 200});
        tools::broom(c.cr(), k);
        // The canvas is moved into the list, so `c` must not be used after this.
        frames.push_back(
            {std::string("bloom") + static_cast<char>('a' + k) + ".png", std::move(c)});
    }
    writeSheet(tree, dir + "bloomAnimation.plist", dir + "bloomAnimation.png", frames);
}

void writeBoxes(const AssetTree& tree) {
    const struct {
        const char* name;
        Color colour;
        bool open;
        int number;
    } boxes[] = {{"toolbox1.png", palette::buttonOrange, false, 1},
                 {"toolbox2.png", palette::buttonOrange, true, 1},
                 {"toolbox3.png", palette::buttonPurple, false, 2},
                 {"toolbox4.png", palette::buttonPurple, true, 2}};
    for (const auto& b : boxes) {
        Canvas c(Box{0, 0, 130, 120});
        tools::toolbox(c.cr(), 130, 120, b.colour, b.open, b.number);
        tree.png(dir + b.name, c);
    }
    // The column behind the tools: on phones from (9, 8), on tablets from (14, 10); it stays
    // below the 100-unit band a banner takes at the top of the 640- and 768-unit canvases.
    const struct {
        const char* name;
        int w, h;
    } bars[] = {{"toolbar/i4i5.png", 196, 524}, {"toolbar/ipad.png", 236, 650}};
    for (const auto& bar : bars) {
        Canvas c(bar.w, bar.h);
        // Inset by 4 on each side to leave room for the outline: the 196 by 524 bar gets a 188 by
        // 516 panel.
        cartoon(c.cr(), [&](cairo_t* p) { roundedRect(p, 4, 4, bar.w - 8, bar.h - 8, 40); },
                palette::panel.withAlpha(0.85), {.outlineWidth = 4, .outline = palette::panelEdge});
        tree.png(dir + bar.name, c);
    }
}

void writeTips(const AssetTree& tree) {
    for (int n = 1; n <= 12; ++n) {
        const std::string base = std::to_string(n);
        const ToolPicture& t = pictureOf(base);
        // Drawn at the size the game shows it (half the layout below), so the picture in
        // memory is no bigger than what it puts on the screen.
        Canvas c(160, 110);
        cairo_t* cr = c.cr();
        // From here on coordinates are in a 320 by 220 layout: the tip of the balloon's tail at y
        // 214 lands at 107 of the canvas's 110.
        cairo_scale(cr, 0.5, 0.5);
        cartoon(cr,
                [](cairo_t* p) {
                    roundedRect(p, 6, 6, 308, 180, 40);
                    cairo_move_to(p, 60, 180);
                    cairo_line_to(p, 40, 214);
                    cairo_line_to(p, 100, 182);
                },
                palette::white, {.outlineWidth = 5});
        // The source box has to be the tool's own size, since drawTool draws in those coordinates.
        // The tool's place ends at x 150, before the arrow at 165, and the task picture takes 200
        // to 310.
        drawInto(cr, {20, 22, 130, 150}, {0, 0, double(t.width), double(t.height)},
                 [&](cairo_t* p) { drawTool(p, base); });
        pictogram::arrowRight(cr, 165, 96, 30, palette::buttonOrange);
        pictogram::task(cr, n, {200, 36, 110, 120});
        tree.png(dir + base + ".png", c);
    }
}

void writeBrushes(const AssetTree& tree) {
    const struct {
        const char* name;
        int size;
    } dots[] = {{"dot-large.png", 80}, {"dot-medium.png", 48}, {"dot-small.png", 28}};
    for (const auto& d : dots) {
        Canvas c(d.size, d.size);
        const double r = d.size / 2.0;
        // For size 80, r is 40: opaque white up to 30 from the centre, then fading to nothing at
        // 40. The corners lie beyond the last stop and repeat it, so they stay transparent.
        cairo_pattern_t* g = cairo_pattern_create_radial(r, r, 0, r, r, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.75, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(c.cr(), g);
        cairo_paint(c.cr());
        // The context holds its own reference to the pattern, so this gives up only ours.
        cairo_pattern_destroy(g);
        // No `dir` here: the dots go straight into the tree's root folder.
        tree.png(d.name, c);
    }
}

} // namespace

void drawToolPicture(cairo_t* cr, const std::string& base, const Box& target) {
    const ToolPicture& t = pictureOf(base);
    drawInto(cr, target, {0, 0, double(t.width), double(t.height)},
             [&](cairo_t* p) { drawTool(p, base); });
}

// The steps pass nothing to each other. A failed write throws from AssetTree, which skips the
// remaining files and leaves the earlier ones in place.
void writeTools(const AssetTree& tree) {
    writeToolStates(tree);
    writeSign(tree);
    writeBroom(tree);
    writeBoxes(tree);
    writeTips(tree);
    writeBrushes(tree);
}

} // namespace assetgen
