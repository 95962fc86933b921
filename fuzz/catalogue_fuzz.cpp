// The more-games catalogue on any answer: the reader, then the icon chain with every icon
// answered from the same input (the bytes after the first NUL), through the icon cache into
// a scratch folder. Whatever comes, the fetch ends and nothing is written outside the cache.
#include "engine/director.h"
#include "fuzz/quiet_log.h"
#include "game/core/main_thread_queue.h"
#include "game/core/utils.h"
#include "game/menus/catalogue_json.h"
#include "game/menus/more_games_data.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Answers the catalogue address with the catalogue and every other address with the icon.
class FuzzHttp : public G::HttpClient {
public:
    std::string catalogue, icon;
    void get(const std::string& url, Callback callback) override {
        G::HttpResponse r;
        r.status = 200;
        r.headers = "Content-Type: application/json\r\n";
        r.body = url == "http://catalogue.test/apps" ? catalogue : icon;
        G::mainThreadQueue().post([callback, r] { callback(r); });
    }
};

class FuzzBridge : public G::BridgeBackend {
public:
    FuzzHttp fuzzHttp;
    std::string moreGamesURL() override { return "http://catalogue.test/apps?"; }
    void startAlertView(const std::string&, const std::string&, const std::string&,
                        const std::string&, AlertCallback) override {}
    void messageBox(const std::string&, const std::string&, const std::string&,
                    std::function<void()>) override {}
    void openURL(const std::string&) override {}
    void saveToPhotosAlbum(const std::string&, AlertCallback) override {}
    G::HttpClient& http() override { return fuzzHttp; }
};

std::shared_ptr<FuzzBridge> setUp() {
    static const std::shared_ptr<FuzzBridge> bridge = [] {
        std::string pattern = (fs::temp_directory_path() / "bw-fuzz-catalogue-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        eng::Director::getInstance().getFileUtils().setWritablePath(pattern);
        auto b = std::make_shared<FuzzBridge>();
        Utils::setBackend(b);
        return b;
    }();
    return bridge;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bwfuzz::quietLog();
    auto bridge = setUp();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto cut = input.find('\0');
    bridge->fuzzHttp.catalogue = input.substr(0, cut);
    bridge->fuzzHttp.icon = cut == std::string::npos ? std::string() : input.substr(cut + 1);

    if (auto parsed = catalogue_json::parse(bridge->fuzzHttp.catalogue))
        catalogue_json::summary(*parsed);

    auto catalogue = MoreGamesData::create("http://catalogue.test/apps");
    catalogue->refresh();
    // A long catalogue is read on a worker: it is given the time it takes.
    for (int i = 0; i < 1000000 && catalogue->isRefreshing(); ++i) {
        G::mainThreadQueue().drain();
        if (i > 1000)
            std::this_thread::yield();
    }
    if (catalogue->isRefreshing())
        std::abort(); // the chain never ended

    const std::string writable = eng::Director::getInstance().getFileUtils().getWritablePath();
    for (const auto& entry : fs::directory_iterator(writable))
        if (entry.path().filename() != "icons")
            std::abort(); // written outside the icon cache
    std::error_code ec;
    fs::remove_all(writable + "icons", ec);
    return 0;
}
