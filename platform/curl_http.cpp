#include "platform/curl_http.h"

#include "game/core/main_thread_queue.h"

#include <curl/curl.h>

namespace platform {

namespace {

struct Transfer {
    std::string headers, body;
    std::size_t cap = 0;
    bool overflow = false;
    const std::atomic<bool>* stop = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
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
    if (t->headers.size() + n <= 64 * 1024)
        t->headers.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

} // namespace

CurlHttp::CurlHttp(G::HttpLimits limits) : limits_(limits) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    worker_ = std::thread([this] { work(); });
}

CurlHttp::~CurlHttp() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    abort_ = true;
    wake_.notify_all();
    worker_.join();
}

void CurlHttp::get(const std::string& url, Callback callback) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({url, std::move(callback)});
    }
    wake_.notify_one();
}

void CurlHttp::work() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_)
                return;
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        auto response = perform(request.url);
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                return;
        }
        G::mainThreadQueue().post(
            [callback = std::move(request.callback), response = std::move(response)] {
                if (callback)
                    callback(response);
            });
    }
}

G::HttpResponse CurlHttp::perform(const std::string& url) {
    G::HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start a transfer";
        return response;
    }
    Transfer transfer;
    transfer.cap = limits_.maxBodyBytes;
    transfer.stop = &abort_;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits_.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "BubblyWheels/1.0");
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    response.headers = std::move(transfer.headers);
    if (transfer.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "body larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
        return response;
    }
    if (code != CURLE_OK) {
        response.error = curl_easy_strerror(code);
        return response;
    }
    response.status = int(status);
    response.body = std::move(transfer.body);
    return response;
}

} // namespace platform
