#include "platform/picture_handout.h"

namespace platform {

// The desktop's album is a folder in the user's Pictures: nothing to hand out.
bool picturesHandedOut() {
    return false;
}

void handOutFile(const std::string&) {}

} // namespace platform
