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
        // Relative to the catalogue, so any port can serve it; the icon lies at that path.
        const std::string icon = app.at("icon");
        const std::string callback = app.at("click_callback");
        EXPECT_EQ(icon.find("://"), std::string::npos) << icon;
        EXPECT_EQ(callback.find("://"), std::string::npos) << callback;
        const Canvas picture = Canvas::load(dir / icon);
        EXPECT_GT(picture.width(), 0) << icon;
    }
}

} // namespace
} // namespace assetgen::test
