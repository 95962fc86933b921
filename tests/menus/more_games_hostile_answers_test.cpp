// The catalogue against answers meant to hurt: deep nesting, huge lists, icons named after the
// game's own files, oversized pictures, a data folder whose path is not UTF-8. Scripted answers
// on the virtual clock.
#include "game/core/main_thread_queue.h"
#include "game/core/utils.h"
#include "game/menus/more_games_data.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/icon_pictures.h"
#include "tests/support/log_capture.h"
#include "tests/support/scripted_bridge.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Feeds the catalogue code scripted answers, one per address, and checks that it ends in a
// definite state with bounded work and with files only where they belong. A test first sets its
// answers, then calls fetch, which refreshes a new data object and drains the queue until it is
// done; results are read from that object, the list of requested addresses, the log and the
// writable folder. An address without an answer counts as a refused download. The last test leaves
// the catalogue out and drives an icon cache with very small limits.
constexpr const char* kCatalogue = "http://catalogue.test/apps";
constexpr const char* kJson = "Content-Type: application/json\r\n";

class MoreGamesHostileTest : public bwtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bridge = std::make_shared<bwtest::ScriptedBridge>();
        Utils::setBackend(bridge);
    }
    void TearDown() override {
        Utils::setBackend(nullptr);
        EngineFixture::TearDown();
    }

    void answer(const std::string& url, const std::string& body, const char* headers = kJson) {
        bridge->scriptedHttp.answers[url] = {200, headers, body, ""};
    }
    // A catalogue whose apps all have this icon address.
    static std::string appsWithIcon(const std::string& icon, int count) {
        std::string body = R"({"apps":[)";
        for (int i = 0; i < count; ++i)
            body += std::string(i ? "," : "") + R"({"name":"A","icon":")" + icon + R"("})";
        return body + "]}";
    }
    // Fetches the catalogue and every icon; scripted answers come on the next drains, a long
    // catalogue's reading from its worker (waited for as long as a busy machine needs).
    std::shared_ptr<MoreGamesData> fetch() {
        auto data = MoreGamesData::create(kCatalogue);
        data->refresh();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (data->isRefreshing() && std::chrono::steady_clock::now() < deadline) {
            G::mainThreadQueue().drain();
            std::this_thread::yield();
        }
        EXPECT_FALSE(data->isRefreshing());
        return data;
    }
    std::string png(int w, int h) { return bwtest::pngBytes(w, h, writablePath() + "p.png"); }

    std::shared_ptr<bwtest::ScriptedBridge> bridge;
    bwtest::LogCapture log;
};

TEST_F(MoreGamesHostileTest, DeepNestingIsRefusedWithoutCrashing) {
    // The brackets balance, so the body is well-formed JSON and can only be refused for its depth.
    answer(kCatalogue,
           R"({"apps":[],"x":)" + std::string(200000, '[') + std::string(200000, ']') + "}");
    auto data = fetch();
    EXPECT_TRUE(data->hasError());
    EXPECT_EQ(data->getData(), nullptr);
    EXPECT_EQ(log.count("JSON data parse error."), 1u);
    EXPECT_EQ(log.count("is nested deeper than"), 1u);
}

TEST_F(MoreGamesHostileTest, TwentyThousandCachedIconsAreTakenInALoop) {
    bwtest::cacheIcon("http://icons.test/icon.png");
    answer(kCatalogue, appsWithIcon("http://icons.test/icon.png", 20000));
    auto data = fetch();
    EXPECT_TRUE(data->isReady());
    ASSERT_EQ(data->apps().size(), 64u);
    EXPECT_EQ(data->iconFile(63),
              IconCache::inWritableFolder().pathFor("http://icons.test/icon.png"));
    EXPECT_EQ(log.count("lists 20000 apps"), 1u);
    // The ready line shows the catalogue cut short, not all of it.
    for (const auto& line : log.lines)
        EXPECT_LT(line.size(), 8000u);
}

TEST_F(MoreGamesHostileTest, RefusedIconsOfAHugeListEndInErrorWithoutCrashing) {
    answer(kCatalogue, appsWithIcon("http://icons.test/nothing-here.png", 20000));
    auto data = fetch();
    EXPECT_TRUE(data->hasError());
    // One request for the catalogue and one for each of the 64 apps kept. They share one address,
    // but a failed icon is not remembered, so it is asked for each time.
    EXPECT_EQ(bridge->scriptedHttp.requested.size(), 1u + 64u);
}

TEST_F(MoreGamesHostileTest, ADataFolderThatIsNotUtf8StillGetsItsIcons) {
    // E9 is an accented e in Latin-1. In UTF-8 it would have to be followed by two continuation
    // bytes, so on its own it makes the path invalid there.
    const std::string latin1 = writablePath() + "Ren\xE9" + "/";
    director().getFileUtils().setWritablePath(latin1);
    answer("http://icons.test/a.png", png(16, 16));
    answer(kCatalogue, R"({"apps":[{"name":"A","icon":"http://icons.test/a.png"}]})");
    auto data = fetch();
    EXPECT_TRUE(data->isReady());
    // rfind with start 0 can only match at the beginning, so this checks that the icon's path
    // starts with the folder's raw bytes.
    EXPECT_EQ(data->iconFile(0).rfind(latin1, 0), 0u);
    EXPECT_TRUE(fs::exists(data->iconFile(0)));
}

TEST_F(MoreGamesHostileTest, IconsNamedAfterTheGamesFilesNeverTouchThem) {
    const std::string defaults = writablePath() + "UserDefault.xml";
    // Planted before the fetch: a cache that looked directly in the writable folder would take
    // this file for the icon and skip the download.
    std::ofstream(defaults) << "<plist>mine</plist>";
    const char* names[] = {"UserDefault.xml", "screenshot.jpg", "analytics.jsonl", "..", ""};
    std::string body = R"({"apps":[)";
    for (const char* name : names) {
        const std::string url = std::string("http://icons.test/") + name;
        answer(url, png(8, 8));
        // The body ends with the opening bracket only before the first app, so that one gets no
        // comma.
        body +=
            std::string(body.back() == '[' ? "" : ",") + R"({"name":"A","icon":")" + url + R"("})";
    }
    answer(kCatalogue, body + "]}");
    auto data = fetch();

    EXPECT_TRUE(data->isReady());
    // The planted defaults file is not taken for a cached icon, and nothing was written beside
    // it: every icon is in the cache's folder under a name of the cache's.
    EXPECT_EQ(bridge->scriptedHttp.requested.size(), 1u + std::size(names) - 0u);
    std::ifstream in(defaults);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "<plist>mine</plist>");
    for (const auto& entry : fs::directory_iterator(writablePath()))
        EXPECT_TRUE(entry.path().filename() == "UserDefault.xml" ||
                    entry.path().filename() == "icons")
            << entry.path();
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(fs::path(data->iconFile(i)).parent_path(), fs::path(writablePath() + "icons"));
}

TEST_F(MoreGamesHostileTest, OversizedOrFakeIconsAreRefusedBeforeDecoding) {
    // A PNG header that declares 16000 x 16000 pixels, in under a kilobyte.
    std::string huge = png(1, 1);
    huge[16] = huge[20] = 0;
    huge[17] = huge[21] = 0;
    huge[18] = huge[22] = char(16000 >> 8);
    huge[19] = huge[23] = char(16000 & 0xFF);
    const std::pair<std::string, const char*> cases[] = {
        {huge, "16000 x 16000 pixels"},
        {std::string(300 << 10, 'x'), "larger than 262144 bytes"},
        {"<html>not found</html>", "not a PNG or JPEG"},
    };
    for (const auto& [bytes, reason] : cases) {
        answer("http://icons.test/i.png", bytes);
        answer(kCatalogue, appsWithIcon("http://icons.test/i.png", 1));
        auto data = fetch();
        EXPECT_TRUE(data->hasError()) << reason;
        EXPECT_EQ(data->iconFile(0), "") << reason;
        EXPECT_EQ(log.count(reason), 1u) << reason;
        EXPECT_FALSE(fs::exists(IconCache::inWritableFolder().pathFor("http://icons.test/i.png")))
            << reason;
        director().step(1000); // past the retry delay
    }
}

TEST(IconCacheLimits, TheLeastRecentlyUsedIconsMakeRoom) {
    const fs::path folder = fs::temp_directory_path() / ("bw-icons-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    bwtest::LogCapture log;
    const std::string icon = bwtest::pngBytes(8, 8, (folder.string() + "-scratch.png"));
    IconCache cache(
        folder.string(),
        {.maxIconBytes = 4096, .maxSide = 64, .maxIcons = 3, .maxTotalBytes = icon.size() * 3});
    for (const char* name : {"a", "b", "c"})
        ASSERT_TRUE(cache.store(name, icon)) << name;
    // "a" is used again, so "b" is now the one used longest ago.
    fs::last_write_time(cache.pathFor("b"),
                        fs::file_time_type::clock::now() - std::chrono::hours(2));
    fs::last_write_time(cache.pathFor("c"),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    fs::last_write_time(cache.pathFor("a"),
                        fs::file_time_type::clock::now() - std::chrono::hours(3));
    ASSERT_TRUE(cache.find("a"));
    ASSERT_TRUE(cache.store("d", icon));
    EXPECT_TRUE(cache.find("a"));
    EXPECT_FALSE(cache.find("b"));
    EXPECT_TRUE(cache.find("c"));
    EXPECT_TRUE(cache.find("d"));
    // Three icons, each with what its server said of its freshness.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 6);
    fs::remove_all(folder);
}

} // namespace
