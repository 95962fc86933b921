#include "platform/address_opener.h"

#include <emscripten.h>

namespace platform {

namespace {

// A new tab, which knows nothing of the game's page (no opener, no referrer).
// JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, bw_open_tab, (const char* address), {
    window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
});
// clang-format on

} // namespace

void openAddress(const std::string& url) {
    bw_open_tab(url.c_str());
}

} // namespace platform
