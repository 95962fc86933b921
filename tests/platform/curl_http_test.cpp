#include "game/core/main_thread_queue.h"
#include "platform/curl_http.h"
#include "tests/support/local_http_server.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using bwtest::LocalHttpServer;

// Waits for the answer to arrive on the game thread's queue: as long as a busy machine needs,
// and no longer than the answer takes.
std::optional<G::HttpResponse> fetch(G::HttpClient& http, const std::string& url) {
    std::optional<G::HttpResponse> answer;
    http.get(url, [&](const G::HttpResponse& r) { answer = r; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        G::mainThreadQueue().drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return answer;
}

class CurlHttpTest : public ::testing::Test {
protected:
    LocalHttpServer server{{
        {"/apps?format=json", {200, R"({"apps":[]})"}},
        {"/slow", {200, "late", "text/plain", 3000}},
        {"/big", {200, std::string(4096, 'x'), "text/plain"}},
        {"/fits", {200, std::string(1024, 'y'), "text/plain"}},
    }};
    platform::CurlHttp http{
        // Long enough for a loaded test machine to answer locally, far shorter than /slow.
        {.connectTimeoutMs = 1000, .totalTimeoutMs = 1500, .maxBodyBytes = 1024}};
};

TEST_F(CurlHttpTest, AnswersWithStatusHeadersAndBodyOnTheGameThread) {
    const auto main = std::this_thread::get_id();
    std::optional<std::thread::id> calledOn;
    http.get(server.url("/apps?format=json"),
             [&](const G::HttpResponse&) { calledOn = std::this_thread::get_id(); });
    auto r = fetch(http, server.url("/apps?format=json"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, R"({"apps":[]})");
    EXPECT_NE(r->headers.find("Content-Type: application/json"), std::string::npos);
    ASSERT_TRUE(calledOn);
    EXPECT_EQ(*calledOn, main);
}

TEST_F(CurlHttpTest, FailuresAreNon200AnswersNeverHangs) {
    struct Case {
        std::string url;
        int status;
    };
    const Case cases[] = {
        {server.url("/missing"), 404},
        {server.url("/slow"), 0}, // the time-out ends it
        {server.url("/big"), 0},  // over the body cap
        {"http://127.0.0.1:" + std::to_string(bwtest::closedLocalPort()) + "/", 0},
        {"file:///etc/passwd", 0}, // only http and https are spoken
        {"not an address", 0},
    };
    for (const auto& c : cases) {
        auto r = fetch(http, c.url);
        ASSERT_TRUE(r) << c.url;
        EXPECT_EQ(r->status, c.status) << c.url;
        if (c.status == 0) {
            EXPECT_TRUE(r->body.empty()) << c.url;
            EXPECT_FALSE(r->error.empty()) << c.url;
        }
    }
    auto fits = fetch(http, server.url("/fits"));
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->status, 200);
    EXPECT_EQ(fits->body.size(), 1024u);
}

TEST(CurlHttpShutdown, DroppingTheClientWithARequestInFlightDoesNotWaitForIt) {
    // A server that takes the request and then stalls, as an unreachable catalogue does.
    LocalHttpServer server{{{"/slow", {200, "late", "text/plain", 10000}}}};
    bool answered = false;
    std::optional<platform::CurlHttp> http;
    http.emplace(G::HttpLimits{.connectTimeoutMs = 5000, .totalTimeoutMs = 60000});
    http->get(server.url("/slow"), [&](const G::HttpResponse&) { answered = true; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.requestsReceived() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(server.requestsReceived(), 1);
    const auto start = std::chrono::steady_clock::now();
    http.reset();
    const std::chrono::duration<double> stopping = std::chrono::steady_clock::now() - start;
    G::mainThreadQueue().drain();
    EXPECT_FALSE(answered);
    // Quitting the game waits on this; a transfer that does not stop at once is left behind.
    EXPECT_LT(stopping.count(), 0.5);
}

// A port on 127.0.0.1 whose connections never complete: its queue is kept full and nothing
// accepts, so a new connection waits for its time-out, as one to an unreachable host does.
class UnansweredPort {
public:
    UnansweredPort() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 0);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        for (int& filler : fillers_) {
            filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        }
    }
    ~UnansweredPort() {
        for (int filler : fillers_)
            ::close(filler);
        ::close(listener_);
    }
    int port() const { return port_; }

private:
    int listener_ = -1;
    int fillers_[4] = {-1, -1, -1, -1};
    int port_ = 0;
};

TEST(CurlHttpShutdown, DroppingTheClientWhileItConnectsDoesNotWaitForTheTimeOut) {
    UnansweredPort port;
    std::optional<platform::CurlHttp> http;
    http.emplace(G::HttpLimits{.connectTimeoutMs = 5000, .totalTimeoutMs = 60000});
    http->get("http://127.0.0.1:" + std::to_string(port.port()) + "/apps",
              [](const G::HttpResponse&) {});
    // Let the worker reach the connect.
    const auto begun = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - begun < std::chrono::milliseconds(300))
        std::this_thread::yield();
    const auto start = std::chrono::steady_clock::now();
    http.reset();
    const std::chrono::duration<double> stopping = std::chrono::steady_clock::now() - start;
    std::printf("stopping while connecting: %.3f s\n", stopping.count());
    EXPECT_LT(stopping.count(), 0.5);
}

} // namespace
