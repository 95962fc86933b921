#pragma once
// The HTTP service the game uses for the more-games catalogue. Requests run off the game
// thread; answers come back through the main-thread queue, so callbacks always run on the
// game thread. Every failure (bad address, unreachable host, time-out, oversized body) is
// an answer with a status other than 200, never a hang.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace G {

struct HttpResponse {
    int status = 0;      // HTTP status; 0 when no answer came (network error, time-out)
    std::string headers; // the raw response header block
    std::string body;
    std::string error;      // why the request failed, empty on an answer
    bool overLimit = false; // the body passed the request's limit: the transfer was cut off
};

struct HttpRequest {
    std::string url;
    // The longest body taken (0: the client's own limit); a longer one ends the transfer as
    // it arrives, so nothing larger is ever downloaded whole.
    std::size_t maxBodyBytes = 0;
    std::vector<std::string> headers; // extra request header lines ("If-None-Match: ...")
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
    // A GET with a body limit and header lines of its own. A client that cannot send them or
    // stop early gets the plain request, its answer cut to the limit afterwards.
    virtual void fetch(const HttpRequest& request, Callback callback) {
        get(request.url, [max = request.maxBodyBytes, callback](const HttpResponse& answer) {
            if (max == 0 || answer.body.size() <= max) {
                callback(answer);
                return;
            }
            HttpResponse cut;
            cut.headers = answer.headers;
            cut.error = "body larger than " + std::to_string(max) + " bytes";
            cut.overLimit = true;
            callback(cut);
        });
    }
};

} // namespace G
