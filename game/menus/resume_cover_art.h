#pragma once
// The layer behind the resume cover (G::popBG), made once by start-up and kept for the whole
// run; the cover adds and removes this same layer each time the game comes back. Its picture
// (a whole screen's worth) is decoded only while the cover is up, not held all run.
#include "game/core/app_state.h"

namespace G {

void createResumeCoverArt();
// Puts the picture on the layer before the cover goes up, and takes it off when it goes.
void showResumeCoverArt();
void dropResumeCoverArt();

} // namespace G
