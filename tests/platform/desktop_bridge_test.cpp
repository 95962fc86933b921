#include "platform/desktop_bridge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DesktopBridge, OpensOnlyWebAndStoreAddresses) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/a?b=c", true},
        {"http://example.org", true},
        {"itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=1",
         true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--x", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::DesktopBridge::isOpenableURL(c.url), c.opens) << c.url;
}

TEST(DesktopBridge, AlbumCopiesNeverOverwriteEarlierPictures) {
    const fs::path dir = fs::temp_directory_path() / ("bw-album-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path picture = dir / "screenshot.jpg";
    std::ofstream(picture, std::ios::binary) << "first";
    const std::string album = (dir / "Bubbly Wheels").string();
    const std::string a = platform::DesktopBridge::copyIntoAlbum(picture.string(), album);
    std::ofstream(picture, std::ios::binary) << "second";
    const std::string b = platform::DesktopBridge::copyIntoAlbum(picture.string(), album);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(slurp(a), "first");
    EXPECT_EQ(slurp(b), "second");
    EXPECT_TRUE(
        platform::DesktopBridge::copyIntoAlbum((dir / "missing.jpg").string(), album).empty());
    fs::remove_all(dir);
}

} // namespace
