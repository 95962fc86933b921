#pragma once
// Shows an address to the family outside the game: the desktop's opener, or a new tab of the
// page's browser. The caller has checked the address (DesktopBridge::isOpenableURL).
#include <string>

namespace platform {

void openAddress(const std::string& url);

} // namespace platform
