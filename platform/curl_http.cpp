/*
 * Runs HTTP requests one after another on a worker thread. A request enters the queue under the
 * mutex, the worker takes it out and performs it with libcurl while the mutex is free, and the
 * answer goes to the main thread's queue. State used by both threads lives in one shared block
 * that each side keeps alive. Stopping sets flags that the worker checks between steps and the
 * running transfer polls through its progress callback.
 */
#include "platform/curl_http.h"

#include "game/core/game_log.h"
#include "game/core/main_thread_queue.h"
#include "platform/http_factory.h"

#include <curl/curl.h>

#include <algorithm>

namespace platform {

namespace {

// What the curl callbacks see of one request. It lives on the stack of perform, which outlasts the
// transfer.
struct Transfer {
    std::string headers, body;
    std::size_t cap = 0;
    bool overflow = false;
    const std::atomic<bool>* stop = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so the body never passes the cap: with a cap of 1000 and 900 bytes
    // held, 200 more are refused whole. The flag tells perform why curl stopped.
    if (t->body.size() + n > t->cap) {
        t->overflow = true;
        return 0; // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // A redirect starts a new header block; keep only the last answer's.
    if (n >= 5 && std::string(data, 5) == "HTTP/")
        t->headers.clear();
    // Header data that would pass 64 KiB is left out, but the full count is still returned, since
    // a smaller one would make curl abort.
    if (t->headers.size() + n <= 64 * 1024)
        t->headers.append(data, n);
    return n;
}

// Any value but 0 makes curl abort the transfer.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

} // namespace

std::unique_ptr<G::HttpClient> makeHttpClient(G::HttpLimits limits) {
    return std::make_unique<CurlHttp>(limits);
}

CurlHttp::CurlHttp(G::HttpLimits limits) : shared_(std::make_shared<Shared>()) {
    shared_->limits = limits;
    // Done before the worker starts, so that the first easy handle does not have to set curl up
    // from there.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // The thread holds its own reference to the shared block and never captures this, which is
    // what allows the destructor to detach it.
    worker_ = std::thread([shared = shared_] {
        work(*shared);
        std::lock_guard lock(shared->mutex);
        shared->done = true;
        shared->finished.notify_all();
    });
}

CurlHttp::~CurlHttp() {
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->queue.clear();
    // The stopping flag ends the loop between requests; this one reaches into a running transfer,
    // which does not look at the mutex.
    shared_->abort = true;
    shared_->wake.notify_all();
    // Waiting releases the mutex, which the worker needs to see the stop and to set done.
    const bool done = shared_->finished.wait_for(lock, std::chrono::milliseconds(stopWaitMs),
                                                 [this] { return shared_->done; });
    lock.unlock();
    if (done) {
        worker_.join();
        return;
    }
    gameLog("HTTP: a transfer still in progress is left to end by itself");
    worker_.detach();
}

void CurlHttp::get(const std::string& url, Callback callback) {
    // A cap of 0 means the request sets none, and the client's own limit applies.
    fetch({.url = url, .maxBodyBytes = 0, .headers = {}}, std::move(callback));
}

void CurlHttp::fetch(const G::HttpRequest& request, Callback callback) {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->queue.push_back({request, std::move(callback)});
    }
    shared_->wake.notify_one();
}

void CurlHttp::work(Shared& shared) {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(shared.mutex);
            shared.wake.wait(lock, [&] { return shared.stopping || !shared.queue.empty(); });
            if (shared.stopping)
                return;
            request = std::move(shared.queue.front());
            shared.queue.pop_front();
        }
        // Performed without the lock, so new requests can be queued and the destructor can signal
        // a stop meanwhile.
        auto response = perform(shared, request.request);
        {
            std::lock_guard lock(shared.mutex);
            // An answer that arrives after the stop is dropped, and its callback is not posted.
            if (shared.stopping)
                return;
        }
        G::mainThreadQueue().post(
            [callback = std::move(request.callback), response = std::move(response)] {
                if (callback)
                    callback(response);
            });
    }
}

G::HttpResponse CurlHttp::perform(Shared& shared, const G::HttpRequest& request) {
    G::HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start a transfer";
        return response;
    }
    Transfer transfer;
    // A request can lower the client's cap but not raise it: with a client cap of 1000, asking for
    // 200 gives 200, and 5000 gives 1000.
    transfer.cap = request.maxBodyBytes > 0
                       ? std::min(request.maxBodyBytes, shared.limits.maxBodyBytes)
                       : shared.limits.maxBodyBytes;
    transfer.stop = &shared.abort;
    curl_slist* headers = nullptr;
    for (const auto& line : request.headers)
        headers = curl_slist_append(headers, line.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for time-outs, which are unsafe with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, shared.limits.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, shared.limits.totalTimeoutMs);
    // Ends the transfer early when the server announces too large a size; onBody covers bodies
    // whose size is not known beforehand.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(transfer.cap));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Progress calls are off by default; without this, onProgress would not run and a stop could
    // not interrupt the transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "BubblyWheels/1.0");
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // Curl uses the list without copying it, so it is freed only after the transfer.
    curl_slist_free_all(headers);
    response.headers = std::move(transfer.headers);
    // Tested before the general failure, because a refused body would otherwise show up as a plain
    // write error.
    if (transfer.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "body larger than " + std::to_string(transfer.cap) + " bytes";
        response.overLimit = true;
        return response;
    }
    if (code != CURLE_OK) {
        response.error = curl_easy_strerror(code);
        return response;
    }
    // Reached for any completed exchange, so a 404 also arrives here with its status and body and
    // no error.
    response.status = int(status);
    response.body = std::move(transfer.body);
    return response;
}

} // namespace platform
