// The scalable icon is drawn as paths only: a picture embedded in it would blur when a desktop
// draws the icon large, which is what the SVG is for.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(AppIcon, TheScalableIconIsPathsWithoutEmbeddedPictures) {
    std::ifstream in(ASSETGEN_TREE "/icons/app.svg");
    ASSERT_TRUE(in) << "no icons/app.svg";
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
    EXPECT_EQ(svg.find("<image"), std::string::npos) << "a raster part in the scalable icon";
    size_t paths = 0;
    for (size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1))
        ++paths;
    EXPECT_GT(paths, 50u) << "the car's parts, its face and wheels";
}

} // namespace
