// Sprite sheets: frame lists whose rectangles lie inside their textures, under the names the
// game asks for.
#include "asset_tree.hpp"
#include "plist_reader.hpp"

#include <cstdio>
#include <gtest/gtest.h>
#include <set>

namespace assetgen::test {
namespace {

// Pairs each sheet's path with the exact set of frame names expected in it. The test walks the
// list from sheets(), opens the texture named in the metadata and compares its real size with the
// declared one. It then checks each frame's rectangle against that size and gathers the names for
// a final comparison.
struct SheetCase {
    std::string plist;
    std::set<std::string> frames;
};

std::vector<SheetCase> sheets() {
    std::vector<SheetCase> all;
    std::set<std::string> roles;
    // The two products differ: the sixteen role names, 1a.png to 4d.png, gather into one set for a
    // single sheet, while each car gets a leaf sheet of its own. With the toolbox sheet that makes
    // six entries.
    for (int car = 1; car <= 4; ++car) {
        for (const char* pose : {"a", "b", "c", "d"}) {
            roles.insert(std::to_string(car) + pose + ".png");
        }
        all.push_back({"model/car" + std::to_string(car) + "/spa/leaf/leaflist.plist",
                       {"1.png", "2.png", "3.png", "4.png", "5.png"}});
    }
    all.push_back({"characters/role/roles.plist", roles});
    all.push_back({"spa/toolbox/bloomAnimation.plist", {"blooma.png", "bloomb.png", "bloomc.png"}});
    return all;
}

TEST(Sheets, FramesAreNamedAsTheGameAsksAndLieInsideTheirTexture) {
    for (const SheetCase& sheet : sheets()) {
        pugi::xml_document doc;
        const pugi::xml_node root = rootDict(doc, assetPath(sheet.plist));
        ASSERT_TRUE(root) << sheet.plist;
        const pugi::xml_node meta = valueOf(root, "metadata");
        EXPECT_EQ(valueOf(meta, "format").text().as_int(), 2);
        const std::string texture = valueOf(meta, "textureFileName").text().get();
        const Canvas tex = Canvas::load(assetPath(sheet.plist).parent_path() / texture);
        int w = 0, h = 0;
        // sscanf returns how many numbers it filled in, so anything but 2 stops the test before w
        // and h serve as bounds below.
        ASSERT_EQ(std::sscanf(valueOf(meta, "size").text().get(), "{%d,%d}", &w, &h), 2);
        EXPECT_EQ(w, tex.width());
        EXPECT_EQ(h, tex.height());

        std::set<std::string> names;
        const pugi::xml_node frames = valueOf(root, "frames");
        for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
            names.insert(key.text().get());
            const pugi::xml_node frame = key.next_sibling("dict");
            int x, y, fw, fh, sw, sh;
            ASSERT_EQ(std::sscanf(valueOf(frame, "frame").text().get(), "{{%d,%d},{%d,%d}}", &x, &y,
                                  &fw, &fh),
                      4);
            ASSERT_EQ(std::sscanf(valueOf(frame, "sourceSize").text().get(), "{%d,%d}", &sw, &sh),
                      2);
            // A frame may touch the texture's edge: in a texture 100 wide, x = 60 with fw = 40
            // passes and x = 61 fails.
            EXPECT_TRUE(x >= 0 && y >= 0 && x + fw <= w && y + fh <= h) << key.text().get();
            // Equal sizes, together with the zero offset below, mean that no frame is stored
            // trimmed.
            EXPECT_EQ(fw, sw);
            EXPECT_EQ(fh, sh);
            EXPECT_STREQ(valueOf(frame, "offset").text().get(), "{0,0}");
            EXPECT_STREQ(valueOf(frame, "rotated").name(), "false");
        }
        // Comparing whole sets catches an unexpected frame as well as a missing one.
        EXPECT_EQ(names, sheet.frames) << sheet.plist;
    }
}

// Loading the sheets and particle files through the engine's caches belongs to the engine's
// own tests, which read this same folder.

} // namespace
} // namespace assetgen::test
