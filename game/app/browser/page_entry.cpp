// What the page asks the game before it starts it: which density of art to fetch for the frame
// it will hand over, so that a phone downloads only the plain pictures and a tablet only the
// dense ones (and the plain files it has no dense copy of).
#include "game/core/device_profile.h"

#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE int bw_art_density(int width, int height) {
    return G::artDensityFor(G::Flavour::Desktop, {float(width), float(height)});
}
