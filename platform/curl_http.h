#pragma once
// HTTP over libcurl on one worker thread. Only http and https are spoken (redirects too);
// every request is bounded by its time-outs and the body cap, and its answer is posted to the
// game thread's queue.
#include "game/core/http_client.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class CurlHttp : public G::HttpClient {
public:
    explicit CurlHttp(G::HttpLimits limits = {});
    // Stops the worker: a running request is aborted, queued ones are dropped unanswered. It
    // waits a moment at most: a transfer that cannot stop at once (a name lookup, a connect)
    // is left to end by itself, so quitting never waits on the network.
    ~CurlHttp() override;
    void get(const std::string& url, Callback callback) override;
    void fetch(const G::HttpRequest& request, Callback callback) override;

    // The longest the destructor waits for a transfer in progress.
    static constexpr int stopWaitMs = 150;

private:
    struct Request {
        G::HttpRequest request;
        Callback callback;
    };
    // What the worker uses; shared with it, so a worker left behind finds it still there.
    struct Shared {
        G::HttpLimits limits;
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable finished;
        std::deque<Request> queue;
        bool stopping = false;
        bool done = false;
        std::atomic<bool> abort{false}; // read by the transfer in progress
    };
    static void work(Shared& shared);
    static G::HttpResponse perform(Shared& shared, const G::HttpRequest& request);

    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

} // namespace platform
