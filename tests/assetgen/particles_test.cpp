// Particle files carry every key the engine reads and a texture beside them.
#include "asset_tree.hpp"
#include "plist_reader.hpp"

#include <gtest/gtest.h>

namespace assetgen::test {
namespace {

// Gathers thirteen plists, then opens each through rootDict and looks its keys up with valueOf. A
// missing key gives an empty node, whose name is "", so the tag comparisons catch an absent key as
// well as a wrong type.
TEST(Particles, EveryEffectHasItsKeysAndTexture) {
    std::vector<std::string> files;
    // Each of these has two files: bubbles gives bubbles.plist and bubbles-ipad.plist.
    for (const char* e : {"bubbles", "shower", "dressblink"}) {
        files.push_back(std::string("particles/") + e + ".plist");
        files.push_back(std::string("particles/") + e + "-ipad.plist");
    }
    files.push_back("particles/curedParticles.plist");
    files.push_back("particles/spraying.plist");
    for (int k = 1; k <= 5; ++k) {
        files.push_back(
            std::string("characters/role/flower/star").append(std::to_string(k)).append(".plist"));
    }
    const char* reals[] = {"duration",
                           "particleLifespan",
                           "angle",
                           "angleVariance",
                           "speed",
                           "gravityx",
                           "gravityy",
                           "sourcePositionVariancex",
                           "startParticleSize",
                           "finishParticleSize",
                           "startColorRed",
                           "startColorAlpha",
                           "finishColorAlpha",
                           "rotationStart"};
    for (const std::string& file : files) {
        // Owns the parsed tree; root and the nodes found from it are only handles into it, so it
        // must outlive them.
        pugi::xml_document doc;
        const pugi::xml_node root = rootDict(doc, assetPath(file));
        // Fatal, unlike the checks below: one unreadable file ends the test and leaves the later
        // ones unchecked.
        ASSERT_TRUE(root) << file;
        EXPECT_STREQ(valueOf(root, "maxParticles").name(), "integer") << file;
        EXPECT_GT(valueOf(root, "maxParticles").text().as_int(), 0) << file;
        // Only the tag is compared, not the number: a whole value must still be written as <real>,
        // since <integer>5</integer> fails.
        for (const char* key : reals) {
            EXPECT_STREQ(valueOf(root, key).name(), "real") << file << " " << key;
        }
        // A plist boolean is an empty element, <true/> or <false/>, so its value is the tag's
        // name.
        const std::string additive = valueOf(root, "blendAdditive").name();
        EXPECT_TRUE(additive == "true" || additive == "false") << file;
        const std::string texture = valueOf(root, "textureFileName").text().get();
        // The texture's name is resolved against the plist's own folder, so star1.plist needs its
        // texture under characters/role/flower.
        EXPECT_TRUE(std::filesystem::exists(assetPath(file).parent_path() / texture)) << file;
    }
}

} // namespace
} // namespace assetgen::test
