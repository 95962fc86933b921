// The demo catalogue has the shape the more-games list reads, and its icons are beside it.
#include "canvas.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace assetgen::test {
namespace {

TEST(MoregamesDemo, CatalogueListsAppsWithIconsServedFromItsFolder) {
    const std::filesystem::path dir = ASSETGEN_MOREGAMES_DEMO;
    std::ifstream in(dir / "catalogue.json");
    const nlohmann::json catalogue = nlohmann::json::parse(in);
    ASSERT_TRUE(catalogue.at("apps").is_array());
    ASSERT_FALSE(catalogue["apps"].empty());
    for (const auto& app : catalogue["apps"]) {
        EXPECT_TRUE(app.at("name").is_string());
        EXPECT_TRUE(app.at("url").is_string());
        const std::string icon = app.at("icon");
        // The game caches an icon under the part of its address after the last "/".
        const std::string file = icon.substr(icon.find_last_of('/') + 1);
        const Canvas picture = Canvas::load(dir / "icons" / file);
        EXPECT_GT(picture.width(), 0) << icon;
    }
}

} // namespace
} // namespace assetgen::test
