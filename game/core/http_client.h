#pragma once
// The HTTP service the game uses for the more-games catalogue. Requests run off the game
// thread; answers come back through the main-thread queue, so callbacks always run on the
// game thread. Every failure (bad address, unreachable host, time-out, oversized body) is
// an answer with a status other than 200, never a hang.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace G {

struct HttpResponse {
    int status = 0;      // HTTP status; 0 when no answer came (network error, time-out)
    std::string headers; // the raw response header block
    std::string body;
    std::string error; // why the request failed, empty on an answer
};

struct HttpLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 20000;
    std::size_t maxBodyBytes = 8u << 20;
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    virtual ~HttpClient() = default;
    // Starts a GET; the callback runs once, later, on the game thread.
    virtual void get(const std::string& url, Callback callback) = 0;
};

} // namespace G
