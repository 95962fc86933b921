#pragma once
// The picture a phone held upright shows until it is turned: the screen dimmed and a phone
// turning onto its side, with no words (the child cannot read them).
#include "engine/node.h"

namespace G {

// Covers the whole visible frame; the picture stands in its middle.
eng::NodePtr createTurnPicture();

} // namespace G
