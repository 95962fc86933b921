#include "engine/persist.h"

#include <emscripten.h>

#include <map>

namespace eng {

namespace {

std::map<int, std::function<void()>>& waiting() {
    static std::map<int, std::function<void()>> calls;
    return calls;
}

// One copy into IndexedDB at a time; writes meanwhile ask for one more after it, and the
// callers waiting hear once the copy holding their files has ended.
// JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, bw_persist, (int ticket), {
    const page = Module.bwStorage || (Module.bwStorage = {busy: false, again: [], now: []});
    if (ticket >= 0)
        page.again.push(ticket);
    else if (page.again.length == 0)
        page.again.push(-1);
    if (page.busy)
        return;
    const copy = () => {
        page.busy = true;
        page.now = page.again;
        page.again = [];
        FS.syncfs(false, (error) => {
            if (error)
                console.warn("storage: the saved files could not be kept: " + error);
            page.busy = false;
            for (const t of page.now)
                if (t >= 0)
                    _bw_persisted(t);
            if (page.again.length)
                copy();
        });
    };
    copy();
});
// clang-format on

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bw_persisted(int ticket) {
    auto found = waiting().find(ticket);
    if (found == waiting().end())
        return;
    const std::function<void()> done = std::move(found->second);
    waiting().erase(found);
    if (done)
        done();
}

void persistSoon() {
    bw_persist(-1);
}

void afterPersisted(std::function<void()> done) {
    static int next = 0;
    const int ticket = next++;
    waiting()[ticket] = std::move(done);
    bw_persist(ticket);
}

} // namespace eng
