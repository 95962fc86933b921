#pragma once
// The picture behind the resume cover, made once by start-up and kept for the whole run; the
// cover adds and removes this same layer each time the game comes back.
#include <memory>

class Layer;

namespace G {

inline std::shared_ptr<Layer> popBG;

void createResumeCoverArt();

} // namespace G
