/*
 * Writes a small folder that a plain HTTP server can serve: one icon for each demo app, the JSON
 * catalogue and a README with the commands to use. A single pass over the app table draws the icon
 * and appends the JSON entry, so the two agree on file names. The catalogue is written only after
 * the last entry has closed the JSON text.
 */
#include "moregames_demo.hpp"

#include "shapes.hpp"
#include "tree.hpp"

#include <string>

namespace assetgen {

namespace {

// The slug names the icon file and ends both addresses, so it must be unique and fit for a path.
// Slug and name go into the JSON unescaped, so neither may hold a quote or a backslash.
struct DemoApp {
    const char* slug;
    const char* name;
    Color colour;
};

const DemoApp apps[] = {
    {"bubbly-boats", "Bubbly Boats", palette::buttonBlue},
    {"pony-parlour", "Pony Parlour", palette::buttonPink},
    {"rocket-garage", "Rocket Garage", palette::buttonOrange},
    {"garden-friends", "Garden Friends", palette::buttonGreen},
};

// The white shape is picked by the app's place in the table; from the fourth entry on, each gets
// the blob.
Canvas icon(const DemoApp& app, int index) {
    Canvas c(114, 114);
    cartoon(
        c.cr(), [](cairo_t* p) { roundedRect(p, 4, 4, 106, 106, 24); }, app.colour);
    switch (index) {
    case 0:
        cartoon(
            c.cr(), [](cairo_t* p) { circle(p, 57, 57, 28); }, palette::white);
        break;
    case 1:
        cartoon(
            c.cr(), [](cairo_t* p) { heart(p, 57, 60, 56, false); }, palette::white);
        break;
    case 2:
        cartoon(
            c.cr(), [](cairo_t* p) { star(p, 57, 57, 34, 15, 5); }, palette::white);
        break;
    default:
        cartoon(
            c.cr(), [](cairo_t* p) { blobShape(p, 57, 57, 28, 5, 0.2, 0); }, palette::white);
    }
    return c;
}

} // namespace

void writeMoregamesDemo(const std::filesystem::path& dir) {
    const AssetTree tree(dir);
    // Icons and callbacks are relative to the catalogue, so it works on whatever port serves it.
    std::string json = "{\n  \"apps\": [\n";
    int index = 0;
    for (const DemoApp& app : apps) {
        tree.png(std::string("icons/") + app.slug + ".png", icon(app, index));
        // The comma goes before an entry, not after it, and is left out for index 0, since JSON
        // allows no trailing comma.
        json += std::string(index ? ",\n" : "") + "    {\n" + "      \"name\": \"" + app.name +
                "\",\n" + "      \"icon\": \"icons/" + app.slug + ".png\",\n" +
                "      \"url\": \"https://example.com/apps/" + app.slug + "\",\n" +
                "      \"click_callback\": \"click/" + app.slug + "\"\n    }";
        ++index;
    }
    json += "\n  ]\n}\n";
    tree.text("catalogue.json", json);
    tree.text("README.txt",
              "Demo more-games catalogue.\n\nServe this folder on any free port:\n"
              "  python3 -m http.server PORT --bind 127.0.0.1 --directory " +
                  dir.string() +
                  "\nand start the game with\n"
                  "  --more-games-url 'http://127.0.0.1:PORT/catalogue.json?demo=1'\n"
                  "(the game appends \"&format=json\"; icon and callback addresses are relative to "
                  "the catalogue's).\n");
}

} // namespace assetgen
