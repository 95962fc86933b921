// What the page asks the game: before it starts it, which density of art to fetch for the frame
// it will hand over, so that a phone downloads only the plain pictures and a tablet only the
// dense ones (and the plain files it has no dense copy of); while it runs, where the run
// stands, for the page's tests and a grown-up's console.
#include "game/autoplay/run_state.h"
#include "game/core/device_profile.h"

#include <emscripten.h>

#include <string>

extern "C" EMSCRIPTEN_KEEPALIVE int bw_art_density(int width, int height) {
    return G::artDensityFor(G::Flavour::Desktop, {float(width), float(height)});
}

// The line a replay prints as it ends ("at 12.000 s on the spa, ticked 1, ..."); valid until
// the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bw_run_state() {
    static std::string line;
    line = autoplay::describeRunState();
    return line.c_str();
}
