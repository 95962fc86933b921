// The more-games catalogue against a service that means harm: a real HTTP server of Python's
// on 127.0.0.1 (hostile_catalogue_server.py) answers each case, the game fetches it through
// libcurl as it does in play. Each case: no crash, nothing written outside the icon cache, the
// game's own files untouched, and the more-games button still answers a press.
#include "game/core/main_thread_queue.h"
#include "game/core/utils.h"
#include "game/menus/more_games_data.h"
#include "game/menus/more_games_ui.h"
#include "platform/curl_http.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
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

} // namespace
