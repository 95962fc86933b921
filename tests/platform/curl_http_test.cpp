#include "game/core/main_thread_queue.h"
#include "platform/curl_http.h"
#include "tests/support/local_http_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using bwtest::LocalHttpServer;

// Waits (a few seconds at most) for the answer to arrive on the game thread's queue.
std::optional<G::HttpResponse> fetch(G::HttpClient& http, const std::string& url) {
    std::optional<G::HttpResponse> answer;
    http.get(url, [&](const G::HttpResponse& r) { answer = r; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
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
    LocalHttpServer server{{{"/slow", {200, "late", "text/plain", 3000}}}};
    bool answered = false;
    {
        platform::CurlHttp http{{.connectTimeoutMs = 1000, .totalTimeoutMs = 60000}};
        http.get(server.url("/slow"), [&](const G::HttpResponse&) { answered = true; });
    }
    G::mainThreadQueue().drain();
    EXPECT_FALSE(answered);
}

} // namespace
