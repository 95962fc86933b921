#pragma once
// The picture behind the resume cover (G::popBG), made once by start-up and kept for the
// whole run; the cover adds and removes this same layer each time the game comes back.
#include "game/core/app_state.h"

namespace G {

void createResumeCoverArt();

} // namespace G
