#pragma once
// Hands a saved picture to the family where the game's album is out of their reach: a
// browser keeps it in the page's own storage, so the page offers it as a download or through
// the device's share sheet. On the desktop the album already is a folder of the user's.
#include <string>

namespace platform {

bool picturesHandedOut();
// Reads `file` and gives it away; a file that cannot be read is logged and nothing happens.
void handOutFile(const std::string& file);

} // namespace platform
