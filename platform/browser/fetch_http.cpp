// HTTP in a page, through the browser's fetch: the same limits as on a desktop (a time to the
// first answer, a time for the whole transfer, a cap on the body), only http and https, and
// every failure an answer with status 0 and its reason. The browser follows redirects itself.
#include "game/core/game_log.h"
#include "game/core/main_thread_queue.h"
#include "platform/http_factory.h"

#include <emscripten.h>

#include <map>

namespace platform {

namespace {

class FetchHttp;

// One request still out. The owner is only compared with a client's address, never followed.
struct Pending {
    FetchHttp* owner = nullptr;
    G::HttpClient::Callback callback;
};

// Shared by all clients and by the C entry point that JavaScript calls, which has only an id to go
// by.
std::map<int, Pending>& pending() {
    static std::map<int, Pending> requests;
    return requests;
}

// JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, bw_fetch, (int id, const char* address, double connectMs, double totalMs,
                       double maxBytes), {
    const url = UTF8ToString(address);
    const controller = new AbortController();
    let why = "";
    let answered = false;
    const stop = (reason) => {
        why = why || reason;
        controller.abort();
    };
    const whole = setTimeout(() => stop("timed out"), totalMs);
    const first = setTimeout(() => { if (!answered) stop("no answer in time"); }, connectMs);
    const put = (text) => {
        const n = lengthBytesUTF8(text) + 1;
        const at = _malloc(n);
        stringToUTF8(text, at, n);
        return at;
    };
    const finish = (status, headers, body, error) => {
        clearTimeout(whole);
        clearTimeout(first);
        const h = put(headers), e = put(error), b = _malloc(Math.max(1, body.length));
        HEAPU8.set(body, b);
        _bw_fetch_answer(id, status, h, b, body.length, e);
        _free(h);
        _free(b);
        _free(e);
    };
    const read = async (response) => {
        answered = true;
        clearTimeout(first);
        const crlf = String.fromCharCode(13, 10); // a C string's escapes would not survive
        let headers = "HTTP/1.1 " + response.status + crlf;
        response.headers.forEach((value, key) => { headers += key + ": " + value + crlf; });
        const parts = [];
        let total = 0;
        if (response.body) {
            const reader = response.body.getReader();
            for (;;) {
                const part = await reader.read();
                if (part.done)
                    break;
                total += part.value.length;
                // Counted before the part is kept: with a cap of 1000 and parts of 600 and 600,
                // the total reaches 1200 and the second part is never stored. The early return
                // leaves finish called once, with an empty body.
                if (total > maxBytes) {
                    why = "body larger than " + maxBytes + " bytes";
                    controller.abort();
                    finish(0, headers, new Uint8Array(0), why);
                    return;
                }
                parts.push(part.value);
            }
        }
        const body = new Uint8Array(total);
        let at = 0;
        for (const part of parts) {
            // Parts land end to end: 600 and 300 bytes go to offsets 0 and 600 of a 900-byte body.
            body.set(part, at);
            at += part.length;
        }
        finish(response.status, headers, body, "");
    };
    const options = {redirect: "follow", credentials: "omit", cache: "no-store",
                     signal: controller.signal};
    fetch(url, options).then(read).catch((error) =>
        finish(0, "", new Uint8Array(0), why || String((error && error.message) || error)));
});
// clang-format on

bool speaksHttp(const std::string& url) {
    for (const char* scheme : {"http://", "https://"})
        if (url.rfind(scheme, 0) == 0)
            return true;
    return false;
}

class FetchHttp : public G::HttpClient {
public:
    explicit FetchHttp(G::HttpLimits limits) : limits_(limits) {}
    // Requests still out are dropped: their answers, when they come, find no one.
    ~FetchHttp() override {
        // Erasing returns the next entry, so the loop goes on from a valid iterator while other
        // clients' requests stay.
        for (auto it = pending().begin(); it != pending().end();)
            it = it->second.owner == this ? pending().erase(it) : std::next(it);
    }

    void get(const std::string& url, Callback callback) override {
        if (!speaksHttp(url)) {
            // A refusal goes through the same queue as a real answer, so callers handle both in
            // one way.
            G::mainThreadQueue().post([callback = std::move(callback)] {
                G::HttpResponse refused;
                refused.error = "only http and https are spoken";
                if (callback)
                    callback(refused);
            });
            return;
        }
        // One counter for all clients, because their requests share one map and an id must name a
        // single entry.
        static int next = 0;
        const int id = next++;
        // Entered before the fetch starts, since the answer finds its callback only through this
        // entry.
        pending()[id] = {this, std::move(callback)};
        // The address is turned into a JavaScript string during this call, so the pointer need not
        // outlive it. The limits go over as doubles, JavaScript's own number type.
        bw_fetch(id, url.c_str(), double(limits_.connectTimeoutMs), double(limits_.totalTimeoutMs),
                 double(limits_.maxBodyBytes));
    }

private:
    G::HttpLimits limits_;
};

} // namespace

// The curl client defines this same function, so a program links one or the other.
std::unique_ptr<G::HttpClient> makeHttpClient(G::HttpLimits limits) {
    return std::make_unique<FetchHttp>(limits);
}

} // namespace platform

// C linkage gives the plain name that the script calls with a leading underscore, and the
// keepalive mark stops the linker from dropping a function no C++ code calls. The three buffers
// are freed as soon as this returns, so whatever is needed later must be copied here.
extern "C" EMSCRIPTEN_KEEPALIVE void bw_fetch_answer(int id, int status, const char* headers,
                                                     const char* body, int bodyBytes,
                                                     const char* error) {
    auto found = platform::pending().find(id);
    // No entry means the client was destroyed while the request was out; the answer ends here.
    if (found == platform::pending().end())
        return;
    G::HttpResponse response;
    response.status = status;
    response.headers = headers;
    // The body is taken by length because it may hold zero bytes; headers and error are terminated
    // strings.
    response.body.assign(body, size_t(bodyBytes));
    response.error = error;
    // The closure owns the callback and the response, so the entry can be erased at once. From
    // here on, destroying the client no longer holds the answer back.
    G::mainThreadQueue().post(
        [callback = std::move(found->second.callback), response = std::move(response)] {
            if (callback)
                callback(response);
        });
    platform::pending().erase(found);
}
