#include "moregames_demo.hpp"

#include "shapes.hpp"
#include "tree.hpp"

#include <string>

namespace assetgen {

namespace {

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
    const std::string base = "http://127.0.0.1:" + std::to_string(moregamesDemoPort) + "/";
    std::string json = "{\n  \"apps\": [\n";
    int index = 0;
    for (const DemoApp& app : apps) {
        tree.png(std::string("icons/") + app.slug + ".png", icon(app, index));
        json += std::string(index ? ",\n" : "") + "    {\n" + "      \"name\": \"" + app.name +
                "\",\n" + "      \"icon\": \"" + base + "icons/" + app.slug + ".png\",\n" +
                "      \"url\": \"https://example.com/apps/" + app.slug + "\",\n" +
                "      \"click_callback\": \"" + base + "click/" + app.slug + "\"\n    }";
        ++index;
    }
    json += "\n  ]\n}\n";
    tree.text("catalogue.json", json);
    tree.text("README.txt",
              "Demo more-games catalogue.\n\nServe this folder:\n  python3 -m http.server " +
                  std::to_string(moregamesDemoPort) + " --bind 127.0.0.1 --directory " +
                  dir.string() + "\nand point the game's more-games address at\n  " + base +
                  "catalogue.json?demo=1\n(the game appends \"&format=json\").\n");
}

} // namespace assetgen
