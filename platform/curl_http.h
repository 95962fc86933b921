#pragma once
// HTTP over libcurl on one worker thread. Only http and https are spoken (redirects too);
// every request is bounded by its time-outs and the body cap, and its answer is posted to the
// game thread's queue.
#include "game/core/http_client.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {

class CurlHttp : public G::HttpClient {
public:
    explicit CurlHttp(G::HttpLimits limits = {});
    // Stops the worker: a running request is aborted, queued ones are dropped unanswered.
    ~CurlHttp() override;
    void get(const std::string& url, Callback callback) override;

private:
    struct Request {
        std::string url;
        Callback callback;
    };
    void work();
    G::HttpResponse perform(const std::string& url);

    G::HttpLimits limits_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    bool stopping_ = false;
    std::atomic<bool> abort_{false}; // read by the transfer in progress
    std::thread worker_;
};

} // namespace platform
