// The more-games catalogue against a service that means harm: a real HTTP server of Python's
// on 127.0.0.1 (hostile_catalogue_server.py) answers each case, the game fetches it through
// libcurl as it does in play. Each case: no crash, nothing written outside the icon cache, the
// game's own files untouched, and the more-games button still answers a press.
#include "engine/director.h"
#include "game/core/main_thread_queue.h"
#include "game/core/utils.h"
#include "game/menus/more_games_data.h"
#include "game/menus/more_games_ui.h"
#include "platform/curl_http.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The Python server, started once for all cases and stopped at the end (it also stops by
// itself after two minutes).
class HostileServer {
public:
    HostileServer() {
        int out[2];
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string script = BW_SOURCE_DIR "/tests/menus/hostile_catalogue_server.py";
        char python[] = "python3";
        char* argv[] = {python, script.data(), nullptr};
        if (posix_spawnp(&pid_, python, &actions, nullptr, argv, environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        FILE* in = ::fdopen(out[0], "r");
        if (in && std::fscanf(in, "%d", &port_) != 1)
            port_ = 0;
        if (in)
            std::fclose(in);
    }
    ~HostileServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// The scripted bridge (dialogs are recorded) with real HTTP, bounded tighter than in play so
// that slow and endless answers end within seconds.
class RealHttpBridge : public bwtest::ScriptedBridge {
public:
    platform::CurlHttp curl{{.connectTimeoutMs = 1000, .totalTimeoutMs = 3000}};
    G::HttpClient& http() override { return curl; }
};

std::string bytesOf(const fs::path& file) {
    if (file.empty())
        return {};
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Case {
    const char* name;
    bool ready; // whether the catalogue comes out ready
};

TEST(HostileCatalogue, NoAnswerCrashesTheGameOrTouchesItsFiles) {
    HostileServer server;
    ASSERT_GT(server.port(), 0) << "the Python server did not start";
    const Case cases[] = {
        {"deep", false},      {"many", true},       {"huge", false},  {"names", true},
        {"escapes", true},    {"endless", false},   {"slow", false},  {"to-file", false},
        {"to-port", false},   {"html", false},      {"error", false}, {"endless-icon", false},
        {"file-icon", false}, {"port-icon", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bwtest::GameHarness game;
        auto bridge = std::make_shared<RealHttpBridge>();
        Utils::setBackend(bridge);
        const fs::path data = game.dataDir();
        const std::string defaults = "<plist>the child's marks</plist>";
        std::ofstream(data / "UserDefault.xml") << defaults;
        std::ofstream(data / "screenshot.jpg") << "the last picture";

        auto root = game.runBareScene();
        root->enableTouchDispatching(true);
        auto catalogue = MoreGamesData::create("http://127.0.0.1:" + std::to_string(server.port()) +
                                               "/" + c.name + "/apps?app=bw&format=json");
        catalogue->refresh();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (catalogue->isRefreshing() && std::chrono::steady_clock::now() < deadline) {
            G::mainThreadQueue().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(catalogue->isRefreshing()) << "the fetch never ended";
        EXPECT_EQ(catalogue->isReady(), c.ready);

        for (const auto& entry : fs::directory_iterator(data)) {
            const auto name = entry.path().filename();
            EXPECT_TRUE(name == "icons" || name == "UserDefault.xml" || name == "screenshot.jpg")
                << entry.path();
        }
        EXPECT_EQ(bytesOf(data / "UserDefault.xml"), defaults);
        EXPECT_EQ(bytesOf(data / "screenshot.jpg"), "the last picture");

        // The button takes a press: the list when the catalogue is ready, the message when not.
        auto button = MoreGamesUI::createButton(catalogue, false);
        button->setPosition(300, 300);
        root->addChild(button);
        root->addToTouchResponders(button);
        game.step(3.2f);
        const size_t before = root->getChildrenCount();
        game.tap(button->convertToWorldSpace(button->getContentSize().asVec2() / 2));
        game.step(0.6f);
        const bool listShown = root->getChildrenCount() > before;
        const bool messageShown =
            !bridge->dialogs.empty() && bridge->dialogs.back().title == "More Games";
        EXPECT_TRUE(c.ready ? listShown : messageShown);
        Utils::setBackend(nullptr);
    }
}

// One data folder whose catalogue is fetched as often as a case asks, at the wall-clock time
// it names.
class Visit {
public:
    Visit(int port, const std::string& name)
        : bridge_(std::make_shared<RealHttpBridge>()), port_(port) {
        Utils::setBackend(bridge_);
        game.runBareScene();
        catalogue = MoreGamesData::create(address("/" + name + "/apps?app=bw&format=json"));
    }
    ~Visit() { Utils::setBackend(nullptr); }
    std::string address(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void fetch(std::int64_t now) {
        catalogue->wallClock = [now] { return now; };
        eng::Director::getInstance().step(1000); // past any retry delay
        catalogue->refresh();
        waitWhile([&] { return catalogue->isRefreshing(); });
        ASSERT_FALSE(catalogue->isRefreshing()) << "the fetch never ended";
    }
    // What the server was asked for and sent, by path.
    nlohmann::json stats() {
        nlohmann::json answer;
        bool done = false;
        bridge_->curl.get(address("/stats"), [&](const G::HttpResponse& r) {
            answer = nlohmann::json::parse(r.body, nullptr, false);
            done = true;
        });
        waitWhile([&] { return !done; });
        return answer;
    }
    // The requests for paths that start with `prefix`, and the bytes sent for them.
    std::pair<int, std::int64_t> served(const std::string& prefix) {
        int requests = 0;
        std::int64_t bytes = 0;
        const nlohmann::json all = stats();
        for (const auto& entry : all.items())
            if (entry.key().starts_with(prefix)) {
                requests += entry.value()["requests"].get<int>();
                bytes += entry.value()["bytes"].get<std::int64_t>();
            }
        return {requests, bytes};
    }

    bwtest::GameHarness game;
    std::shared_ptr<MoreGamesData> catalogue;

private:
    template <class Busy> static void waitWhile(Busy busy) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (busy() && std::chrono::steady_clock::now() < deadline) {
            G::mainThreadQueue().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::shared_ptr<RealHttpBridge> bridge_;
    int port_;
};

constexpr std::int64_t kDay = 24 * 60 * 60;
constexpr std::int64_t kToday = 1800000000;

TEST(HostileCatalogue, IconsOfOneNameInTwoFoldersAreTwoIcons) {
    HostileServer server;
    ASSERT_GT(server.port(), 0) << "the Python server did not start";
    Visit visit(server.port(), "same-named");
    visit.fetch(kToday);
    ASSERT_TRUE(visit.catalogue->isReady());
    const std::string red = visit.catalogue->iconFile(0), blue = visit.catalogue->iconFile(1);
    EXPECT_NE(red, blue);
    EXPECT_NE(bytesOf(red), bytesOf(blue));
}

TEST(HostileCatalogue, AChangedIconIsFetchedAgainAfterADayNotBefore) {
    HostileServer server;
    ASSERT_GT(server.port(), 0) << "the Python server did not start";
    Visit visit(server.port(), "changing");
    visit.fetch(kToday);
    ASSERT_TRUE(visit.catalogue->isReady());
    const std::string first = bytesOf(visit.catalogue->iconFile(0));
    visit.fetch(kToday + kDay / 2);
    EXPECT_EQ(visit.served("/changing/changing.png").first, 1);
    visit.fetch(kToday + 2 * kDay);
    ASSERT_TRUE(visit.catalogue->isReady());
    EXPECT_EQ(visit.served("/changing/changing.png").first, 2);
    EXPECT_EQ(visit.stats()["/changing/changing.png"]["conditional"], 1);
    EXPECT_NE(bytesOf(visit.catalogue->iconFile(0)), first);
}

TEST(HostileCatalogue, AnUnchangedIconIsOnlyAskedAboutAndKept) {
    HostileServer server;
    ASSERT_GT(server.port(), 0) << "the Python server did not start";
    Visit visit(server.port(), "unchanged");
    visit.fetch(kToday);
    ASSERT_TRUE(visit.catalogue->isReady());
    const std::string icon = visit.catalogue->iconFile(0);
    const std::string first = bytesOf(icon);
    visit.fetch(kToday + 2 * kDay);
    ASSERT_TRUE(visit.catalogue->isReady());
    EXPECT_EQ(visit.catalogue->iconFile(0), icon);
    EXPECT_EQ(bytesOf(icon), first);
    EXPECT_EQ(visit.stats()["/unchanged/unchanged.png"]["conditional"], 1);
    // Asked about today, it is not asked about again until tomorrow.
    visit.fetch(kToday + 2 * kDay + 60);
    EXPECT_EQ(visit.served("/unchanged/unchanged.png").first, 2);
}

TEST(HostileCatalogue, SmallIconsClaimingLargeSizesStayWithinTheCataloguesBudget) {
    HostileServer server;
    ASSERT_GT(server.port(), 0) << "the Python server did not start";
    Visit visit(server.port(), "claims");
    visit.fetch(kToday);
    EXPECT_FALSE(visit.catalogue->isReady());
    std::size_t kept = 0;
    for (size_t i = 0; i < visit.catalogue->apps().size(); ++i)
        kept += !visit.catalogue->iconFile(i).empty();
    // Each claims 1024 x 1024 pixels: only as many as the budget holds are taken.
    EXPECT_EQ(kept, MoreGamesData::kMaxCataloguePixels / (1024 * 1024));
    const int asked = visit.served("/claims/claim-").first;
    // The refused ones are not asked for again while the catalogue stays the same.
    visit.fetch(kToday + 60);
    EXPECT_EQ(visit.served("/claims/claim-").first, asked);
    EXPECT_EQ(visit.served("/claims/apps").first, 2);
}

TEST(HostileCatalogue, LargeIconsAndALargeCatalogueAreCutOffAsTheyArrive) {
    HostileServer server;
    ASSERT_GT(server.port(), 0) << "the Python server did not start";
    {
        Visit visit(server.port(), "large-icons");
        visit.fetch(kToday);
        EXPECT_FALSE(visit.catalogue->isReady());
        EXPECT_EQ(visit.game.logCount("larger than 262144 bytes"), 4u);
        visit.fetch(kToday + 60);
        EXPECT_EQ(visit.served("/large-icons/large-").first, 4);
    }
    Visit visit(server.port(), "large");
    visit.fetch(kToday);
    EXPECT_FALSE(visit.catalogue->isReady());
    EXPECT_EQ(visit.game.logCount("the catalogue is larger than 2097152 bytes"), 1u);
}

} // namespace
