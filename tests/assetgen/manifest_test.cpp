// The manifest lists exactly what was written, and everything the game asks for is there.
#include "asset_tree.hpp"
#include "manifest.hpp"
#include "plist_reader.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <set>

namespace assetgen::test {
namespace {

// Keeps the lines in the file's own order, so the sorting test sees what was really written. A
// manifest that cannot be opened gives an empty list.
std::vector<std::string> manifest() {
    std::ifstream in(assetPath(manifestName));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The names a sprite sheet offers as frames.
std::set<std::string> frameNames() {
    std::set<std::string> names;
    for (const std::string& f : listFiles(treeRoot())) {
        if (!f.ends_with(".plist")) {
            continue;
        }
        // The nodes are only handles into this document, so it has to live as long as the loop
        // that reads them.
        pugi::xml_document doc;
        const pugi::xml_node frames = valueOf(rootDict(doc, assetPath(f)), "frames");
        // Keys and their values are siblings in a plist dictionary; asking for the next "key"
        // steps over the value between them.
        for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
            names.insert(key.text().get());
        }
    }
    return names;
}

// "model/car%d/spa/tin/%s.png" as a pattern that matches the end of an asset name.
// A literal without a folder may be the tail of a name put together in code ("a.png").
std::regex patternOf(const std::string& literal) {
    std::string re = literal.find('/') == std::string::npos ? ".*" : "(^|.*/)";
    for (std::size_t i = 0; i < literal.size(); ++i) {
        const char c = literal[i];
        if (c == '%') {
            // A run of percent signs counts as one, so "%%d" and "%d" give the same pattern.
            while (i + 1 < literal.size() && literal[i + 1] == '%') {
                ++i;
            }
            while (i + 1 < literal.size() &&
                   std::string("0123456789.lds").find(literal[i + 1]) != std::string::npos) {
                const bool last = literal[i + 1] == 'd' || literal[i + 1] == 's';
                ++i;
                // The conversion ends at its letter. Without this stop "%d.png" would lose its dot
                // too, since a dot is also allowed inside a conversion such as "%.2d".
                if (last) {
                    break;
                }
            }
            re += ".+";
        } else if (std::string(".^$|()[]{}*+?\\").find(c) != std::string::npos) {
            // Escaped so that the dot before "png" matches a dot and not just any character.
            re += std::string("\\") + c;
        } else {
            re += c;
        }
    }
    return std::regex(re + "$");
}

TEST(Manifest, ListsEveryWrittenFileSorted) {
    const std::vector<std::string> listed = manifest();
    // Compares content and order at once, so a missing, extra or repeated name fails. The next
    // check is separate because equality alone does not show that either list is sorted.
    EXPECT_EQ(listed, listFiles(treeRoot()));
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
}

TEST(Manifest, HoldsTheAssetsOfEveryClassCarAndFlavour) {
    // Names are spelled out here independently of the generator and of the game code, so an asset
    // dropped from both is still missed.
    std::vector<std::string> wanted;
    for (const char* d : {"i4", "i5", "ipad"}) {
        for (const char* f :
             {"home/bg%s.png", "menu/loadingbg/%s.png", "characters/role/bg%s.png",
              "characters/scene/bg%s.png", "menu/share/%s-top.png", "menu/share/%s-bottom.png",
              "menu/share/%s-left.png", "menu/share/%s-right.png"}) {
            // Fills the device name into the pattern: "home/bg%s.png" with "i5" gives
            // "home/bgi5.png". Three devices and eight patterns make 24 names.
            wanted.push_back(std::regex_replace(f, std::regex("%s"), d));
        }
    }
    for (const char* n : {"1", "2", "3"}) {
        wanted.push_back(std::string("backgrounds/dress up-1-") + n + ".png");
        for (const char* spa : {"1", "2", "3", "4"}) {
            wanted.push_back(std::string("backgrounds/spa") + spa + "-" + n + ".png");
        }
    }
    for (const char* f : {"loadings/bubble.png", "menu/loadingbg/android.png"})
        wanted.push_back(f);
    for (const char* flavour : {"ROX", "TAV"}) {
        for (const char* o : {"landscape", "portrait"}) {
            for (const char* f : {"title-640x960.png", "title-640x1136.png", "title-768x1024.png",
                                  "1.png", "2.png"}) {
                wanted.push_back(std::string("loadings/") + flavour + "/" + o + "/" + f);
            }
        }
        // The empty entry stands for names with no orientation folder, such as
        // "moregames/ROX/iphone/bg.png" beside "moregames/ROX/landscape/iphone/bg.png".
        for (const char* o : {"landscape/", ""}) {
            for (const char* k : {"iphone/", "ipad/"}) {
                for (const char* f : {"bg.png", "entry.png", "free.png"}) {
                    wanted.push_back(std::string("moregames/") + flavour + "/" + o + k + f);
                }
            }
        }
    }
    // Every effect needs both its plain description and the one ending in "-ipad".
    for (const char* e : {"bubbles", "shower", "dressblink"}) {
        wanted.push_back(std::string("particles/") + e + ".plist");
        wanted.push_back(std::string("particles/") + e + "-ipad.plist");
    }
    // Each car adds 38 names: eight for each of the four numbered choices, four single pictures, a
    // storyboard and its story sound.
    for (int car = 1; car <= 4; ++car) {
        const std::string m = "model/car" + std::to_string(car) + "/";
        for (int i = 1; i <= 4; ++i) {
            const std::string n = std::to_string(i) + ".png";
            for (const char* c : {"hat/", "glasses/", "neck decoration/", "chartlet/",
                                  "beside the car decoration/", "wheels/1/", "wheels/2/"}) {
                wanted.push_back(m + "dressup/" + c + n);
            }
            wanted.push_back("dress/icons/car" + std::to_string(car) + "/wheels/1/" + n);
        }
        for (const char* f : {"spa/no gas wheel/2-2.png", "spa/no gas wheel/2-3.png",
                              "spa/leaf/leaflist.png", "spa/tin/5.png"}) {
            wanted.push_back(m + f);
        }
        wanted.push_back("spa/storyboard/" + std::to_string(car) + ".png");
        wanted.push_back("sfx/spa/stories/" + std::to_string(car) + ".mp3");
    }
    for (int i = 1; i <= 6; ++i) {
        wanted.push_back("dress/" + std::to_string(i) + "a.png");
        wanted.push_back("dress/" + std::to_string(i) + "b.png");
    }
    for (int i = 1; i <= 12; ++i) {
        wanted.push_back("spa/toolbox/" + std::to_string(i) + ".png");
        wanted.push_back("spa/toolbox/selectItem/shower cap/" + std::to_string(i) + ".png");
    }
    for (const char* f : {"app.csv", "dot-large.png", "dot-medium.png", "dot-small.png",
                          "spa/toolbox/14d.png", "spa/toolbox/5f.png", "spa/toolbox/16.png",
                          "spa/toolbox/15.png", "spa/toolbox/bloomAnimation.png",
                          "spa/toolbox/selectItem/pajamas/8.png", "sfx/bgs/Dress Page Music.mp3",
                          "sfx/dressup/11 - Swimming undersea must be happy for them!.mp3"}) {
        wanted.push_back(f);
    }
    const std::vector<std::string> listed = manifest();
    const std::set<std::string> have(listed.begin(), listed.end());
    // Files beyond the wanted ones are allowed. The check does not stop at the first gap, so one
    // run names everything that is missing.
    for (const std::string& w : wanted) {
        EXPECT_TRUE(have.count(w)) << w;
    }
}

TEST(Manifest, CoversEveryAssetNamedInTheGameCode) {
    const std::filesystem::path game = std::filesystem::path(ASSETGEN_SOURCE_DIR) / "game";
    if (!std::filesystem::exists(game)) {
        GTEST_SKIP() << "no game sources beside the generator";
    }
    const std::vector<std::string> listed = manifest();
    // Code may name a frame inside a sheet, which has no file of its own, so frames are accepted
    // beside the listed files.
    const std::set<std::string> frames = frameNames();
    std::set<std::string> topFolders;
    for (const std::string& f : listed) {
        // A file at the top level has no slash, so its whole name goes into the set.
        topFolders.insert(f.substr(0, f.find('/')));
    }
    // Takes a quoted text on one line that ends in one of the three extensions. At least one
    // character must come before the dot, so a bare ".png" glued on in code is passed over. The
    // raw string needs its own delimiter because the pattern itself contains a bracket followed by
    // a quote.
    const std::regex literal(R"re("([^"\n]*[A-Za-z0-9_%)~!]\.(png|plist|mp3))")re");
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream in(entry.path());
        // Kept in a named string because the match iterators point into it. Quoted names inside
        // the sources' comments are read as well.
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            const std::string name = (*it)[1];
            const std::regex pattern = patternOf(name);
            const bool found =
                std::any_of(listed.begin(), listed.end(),
                            [&](const std::string& f) { return std::regex_match(f, pattern); }) ||
                std::any_of(frames.begin(), frames.end(),
                            [&](const std::string& f) { return std::regex_match(f, pattern); });
            // A name under a folder the asset layout does not have (a developer's own
            // picture, say) is not ours to make.
            const std::string folder = name.substr(0, name.find('/'));
            // A name counts when it has no folder, when its first folder is in the asset tree, or
            // when that folder is filled in at run time, as in "%s/bg.png".
            const bool ours = name.find('/') == std::string::npos || topFolders.count(folder) ||
                              folder.find('%') != std::string::npos;
            EXPECT_TRUE(found || !ours) << name << " in " << entry.path();
            // Adds one for a name that counts and nothing for the others.
            checked += ours;
        }
    }
    // Keeps the test from passing emptily when the search finds no names at all.
    EXPECT_GT(checked, 0);
}

} // namespace
} // namespace assetgen::test
