#pragma once
// The HTTP service of this build: libcurl on a desktop, the browser's fetch in a page.
#include "game/core/http_client.h"

#include <memory>

namespace platform {

std::unique_ptr<G::HttpClient> makeHttpClient(G::HttpLimits limits = {});

} // namespace platform
