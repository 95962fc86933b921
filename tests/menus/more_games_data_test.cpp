// The catalogue against a real HTTP server on 127.0.0.1, through the desktop bridge.
#include "game/core/main_thread_queue.h"
#include "game/core/utils.h"
#include "game/menus/more_games_data.h"
#include "platform/desktop_bridge.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/icon_pictures.h"
#include "tests/support/local_http_server.h"
#include "tests/support/log_capture.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using bwtest::LocalHttpServer;
using Routes = std::map<std::string, LocalHttpServer::Route>;

// Has a parameter after the type, so the tests using it also show that the charset does not spoil
// the match.
constexpr const char* JSON_UTF8 = "application/json; charset=utf-8";

// Each test starts a server with serve(), makes a catalogue for one of its paths, runs
// refreshAndWait() and then looks at the data, the cached files, the log or the number of
// requests. The sockets are real, so nothing here runs on a virtual clock.
class MoreGamesDataTest : public bwtest::EngineFixture {
protected:
    void TearDown() override {
        // The backend is taken away before the base class tears the engine down.
        Utils::setBackend(nullptr);
        EngineFixture::TearDown();
    }

    // Serves the routes; `catalogue(...)` builds a body whose icon addresses point back here.
    void serve(Routes routes) {
        // The server comes first because the bridge needs its address. Icon addresses need it too,
        // which is why tests that use catalogue() add "/apps" with setRoute() after this call.
        server = std::make_unique<LocalHttpServer>(std::move(routes));
        Utils::setBackend(std::make_shared<platform::DesktopBridge>(server->url("/apps?app=bw"),
                                                                    writablePath() + "pictures"));
    }
    std::string icon(const std::string& path) { return server->url(path); }
    // A catalogue of (name, icon path on this server) apps; an empty path gives no icon.
    std::string catalogue(const std::vector<std::pair<std::string, std::string>>& apps) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [name, path] : apps) {
            nlohmann::json app{{"name", name}};
            // An app without an icon has no "icon" key at all, rather than an empty one.
            if (!path.empty())
                app["icon"] = icon(path);
            list.push_back(app);
        }
        return nlohmann::json{{"apps", list}}.dump();
    }

    // Runs a fetch to its end: HTTP answers arrive on a worker and are handed over through the
    // game thread's queue, so this waits for the real socket: as long as a busy machine needs,
    // and no longer than the answer takes.
    void refreshAndWait(MoreGamesData& data) {
        data.refresh();
        // The deadline only keeps a fetch that never ends from hanging the test run; a normal
        // fetch leaves the loop as soon as it is done.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (data.isRefreshing() && std::chrono::steady_clock::now() < deadline) {
            // The answer takes effect only when this thread drains the queue. Sleeping alone would
            // run into the deadline.
            G::mainThreadQueue().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A fatal failure here leaves only this helper; the calling test goes on with its own
        // checks.
        ASSERT_FALSE(data.isRefreshing()) << "the fetch never ended";
    }

    std::shared_ptr<MoreGamesData> catalogueAt(const std::string& path) {
        return MoreGamesData::create(server->url(path));
    }

    std::string png() { return bwtest::pngBytes(4, 4, writablePath() + "scratch.png"); }
    // The cache file of the icon at this path on the server.
    std::string cached(const std::string& path) {
        // Built from the full address, server included, because that is what the cache goes by.
        return IconCache::inWritableFolder().pathFor(icon(path));
    }

    // A second serve() replaces the server, and the new one is built before the old one goes.
    // Addresses taken earlier do not lead to the new server, so call catalogueAt() after serve().
    std::unique_ptr<LocalHttpServer> server;
    bwtest::LogCapture log;
};

TEST_F(MoreGamesDataTest, ContentTypeDecidesWhetherTheBodyIsRead) {
    struct Case {
        std::string contentType;
        bool ready;
        const char* logLine;
    };
    const Case cases[] = {
        {JSON_UTF8, true, "More Games is ready, JSON inspect:"},
        {"application/json", true, "More Games is ready, JSON inspect:"},
        {"text/html", false, "not application/json Content-Type error."},
    };
    for (const auto& c : cases) {
        // The body is the same valid JSON in each case, so only the content type can make the
        // difference.
        serve({{"/apps", {200, R"({"apps":[]})", c.contentType}}});
        auto data = catalogueAt("/apps");
        refreshAndWait(*data);
        EXPECT_EQ(data->isReady(), c.ready) << c.contentType;
        EXPECT_EQ(data->hasError(), !c.ready) << c.contentType;
        EXPECT_EQ(data->getData() != nullptr, c.ready) << c.contentType;
        // At least one, not exactly one: the log is not cleared between cases, and the first two
        // share a line, so the second case counts 2.
        EXPECT_GE(log.count(c.logLine), 1u) << c.contentType;
    }
}

TEST_F(MoreGamesDataTest, FailedFetchesEndInErrorWithoutData) {
    struct Case {
        LocalHttpServer::Route route;
        const char* logLine;
    };
    // The 404 has a valid JSON body, so its status alone fails it. "[1, 2]" is valid JSON too, but
    // a list at the top level is reported as a parse error.
    const Case cases[] = {
        {{404, "{}", JSON_UTF8}, "non-200 HTTP code error."},
        {{200, "{not json", JSON_UTF8}, "JSON data parse error."},
        {{200, "[1, 2]", JSON_UTF8}, "JSON data parse error."},
    };
    for (const auto& c : cases) {
        serve({{"/apps", c.route}});
        auto data = catalogueAt("/apps");
        refreshAndWait(*data);
        EXPECT_FALSE(data->isReady());
        EXPECT_TRUE(data->hasError());
        EXPECT_EQ(data->getData(), nullptr);
        EXPECT_EQ(log.count(c.logLine), 1u) << c.logLine;
        // Two cases expect the same line exactly once, so the log has to be emptied after each.
        log.lines.clear();
    }
}

TEST_F(MoreGamesDataTest, EscapedLettersReachTheListAsUtf8) {
    // In the raw string the escape stays as six plain characters, and it is the JSON reader that
    // turns it into the two UTF-8 bytes C3 A9 expected below.
    serve({{"/apps", {200, R"({"apps":[{"name":"Caf\u00e9 Cars"}]})", JSON_UTF8}}});
    auto data = catalogueAt("/apps");
    refreshAndWait(*data);
    ASSERT_EQ(data->apps().size(), 1u);
    EXPECT_EQ(data->apps()[0]["name"].get<std::string>(), "Caf\xC3\xA9 Cars");
}

TEST_F(MoreGamesDataTest, IconsAreKeptByTheirWholeAddressAndDownloadedOnce) {
    // Two apps whose icons share a file name are two icons; one address twice is one.
    const std::string red = bwtest::pngBytes(4, 4, writablePath() + "r.png");
    // Another size than the red one, so the bytes differ and a mix-up of the two files would show.
    const std::string blue = bwtest::pngBytes(6, 6, writablePath() + "b.png");
    serve(
        {{"/red/icon.png", {200, red, "image/png"}}, {"/blue/icon.png", {200, blue, "image/png"}}});
    server->setRoute("/apps", {200,
                               catalogue({{"Red", "/red/icon.png"},
                                          {"Blue", "/blue/icon.png"},
                                          {"Red again", "/red/icon.png"}}),
                               JSON_UTF8});
    auto data = catalogueAt("/apps");
    refreshAndWait(*data);

    EXPECT_TRUE(data->isReady());
    EXPECT_EQ(data->iconFile(0), cached("/red/icon.png"));
    EXPECT_EQ(data->iconFile(1), cached("/blue/icon.png"));
    EXPECT_EQ(data->iconFile(2), cached("/red/icon.png"));
    EXPECT_NE(data->iconFile(0), data->iconFile(1));
    std::ifstream in(data->iconFile(1), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), blue);
    // Red and Blue are downloaded; "Red again" finds the file that the first app's download left,
    // which is the one cache line.
    EXPECT_EQ(log.count("downloading"), 2u);
    EXPECT_EQ(log.count("file cache for URL"), 1u);

    // A later fetch finds the icons in the cache and asks only for the catalogue.
    const int served = server->requestsServed();
    refreshAndWait(*data);
    EXPECT_TRUE(data->isReady());
    EXPECT_EQ(server->requestsServed(), served + 1);
}

TEST_F(MoreGamesDataTest, RelativeAddressesAreTakenFromTheCataloguesOwn) {
    serve({{"/demo/icons/star.png", {200, png(), "image/png"}}});
    // Against /demo/catalogue.json, "icons/star.png" becomes /demo/icons/star.png, "../apps/one"
    // climbs to /apps/one, and "/click/one" starts from the server's root. The query of the
    // catalogue's address plays no part in the results.
    server->setRoute("/demo/catalogue.json?demo=1",
                     {200,
                      R"({"apps":[{"name":"One","icon":"icons/star.png","url":"../apps/one",)"
                      R"("click_callback":"/click/one"}]})",
                      JSON_UTF8});
    auto data = catalogueAt("/demo/catalogue.json?demo=1");
    refreshAndWait(*data);
    ASSERT_TRUE(data->isReady());
    const auto& app = data->apps()[0];
    EXPECT_EQ(app["icon"], server->url("/demo/icons/star.png"));
    EXPECT_EQ(app["url"], server->url("/apps/one"));
    EXPECT_EQ(app["click_callback"], server->url("/click/one"));
    EXPECT_EQ(data->iconFile(0), cached("/demo/icons/star.png"));
}

TEST_F(MoreGamesDataTest, EmptyListIsReadyAtOnceWithNoDownload) {
    serve({{"/apps", {200, R"({"apps":[]})", JSON_UTF8}}});
    auto data = catalogueAt("/apps");
    refreshAndWait(*data);
    EXPECT_TRUE(data->isReady());
    // The one request is for the catalogue itself.
    EXPECT_EQ(server->requestsServed(), 1);
}

TEST_F(MoreGamesDataTest, CatalogueWithoutAppsCountsAsAnEmptyList) {
    // An object without "apps" is accepted, unlike a body that is not an object, which ends in
    // error.
    serve({{"/apps", {200, R"({"title":"nothing yet"})", JSON_UTF8}}});
    auto data = catalogueAt("/apps");
    refreshAndWait(*data);
    EXPECT_TRUE(data->isReady());
    EXPECT_TRUE(data->apps().empty());
}

TEST_F(MoreGamesDataTest, AppWithoutIconEndsTheChain) {
    // The server does offer the third icon, so its absence from the cache shows that it was not
    // fetched: icons are taken in list order and the first app without one stops the rest. The
    // catalogue still counts as ready.
    serve({{"/one.png", {200, png(), "image/png"}}, {"/three.png", {200, png(), "image/png"}}});
    server->setRoute(
        "/apps", {200, catalogue({{"One", "/one.png"}, {"No icon", ""}, {"Three", "/three.png"}}),
                  JSON_UTF8});
    auto data = catalogueAt("/apps");
    refreshAndWait(*data);
    EXPECT_TRUE(data->isReady());
    EXPECT_NE(data->iconFile(0), "");
    EXPECT_EQ(data->iconFile(1), "");
    EXPECT_EQ(data->iconFile(2), "");
    EXPECT_FALSE(std::filesystem::exists(cached("/three.png")));
}

TEST_F(MoreGamesDataTest, FailedIconMarksTheCatalogueButLaterIconsStillArrive) {
    // "/gone.png" has no route, so its download fails. Unlike a missing address, a failed download
    // does not stop the chain, but the error stays even though the next icon arrives.
    serve({{"/here.png", {200, png(), "image/png"}}});
    server->setRoute("/apps",
                     {200, catalogue({{"Gone", "/gone.png"}, {"Here", "/here.png"}}), JSON_UTF8});
    auto data = catalogueAt("/apps");
    refreshAndWait(*data);
    EXPECT_FALSE(data->isReady());
    EXPECT_TRUE(data->hasError());
    EXPECT_EQ(log.count("download failed for URL " + icon("/gone.png")), 1u);
    EXPECT_EQ(data->iconFile(1), cached("/here.png"));
    // A failed download leaves nothing behind that a later fetch would take for the icon.
    EXPECT_FALSE(std::filesystem::exists(cached("/gone.png")));
    EXPECT_EQ(log.count("More Games data done with error"), 1u);
}

TEST_F(MoreGamesDataTest, IconNamesThatLookLikePathsStayInTheCache) {
    // The cache name is the whole address, query included, so "?v=2" and "?v=3" would be two
    // icons.
    EXPECT_EQ(MoreGamesData::cacheNameFor("http://host/i/icon.png?v=2"),
              "http://host/i/icon.png?v=2");
    serve({{"/icons/..", {200, png(), "image/png"}}});
    server->setRoute("/apps", {200, catalogue({{"Sneaky", "/icons/.."}}), JSON_UTF8});
    auto data = catalogueAt("/apps");
    refreshAndWait(*data);
    // curl tidies "/icons/.." to "/" before asking; whatever comes back, nothing is written
    // outside the cache's folder.
    for (const auto& entry : std::filesystem::directory_iterator(writablePath()))
        EXPECT_EQ(entry.path().filename(), "icons") << entry.path();
}

TEST_F(MoreGamesDataTest, RefreshDuringAFetchStartsNothing) {
    serve({{"/apps", {200, R"({"apps":[]})", JSON_UTF8, 100}}});
    auto data = catalogueAt("/apps");
    data->refresh();
    // The queue is not drained between the two calls, so the first fetch cannot have ended yet,
    // however fast the server answers.
    data->refresh();
    EXPECT_EQ(log.count("More Games is already fetching data."), 1u);
    refreshAndWait(*data); // ignored too, then waits for the first fetch's end
    EXPECT_TRUE(data->isReady());
    // Three calls to refresh() in all, but a single request.
    EXPECT_EQ(log.count("HTTP request to"), 1u);
}

} // namespace
