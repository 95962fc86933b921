#pragma once
// Where the spa draws what a task needs, measured on the screen: the tools of the open toolbox
// inside its panel and clear of each other, every leaf and tin fully shown, clear of the
// banner's band, of the toolbox panel and of the slid-in tray, the car beside the panel, not under
// it, and what stands on the tray for a child to take clear of the menu's buttons, open or closed.
#include <string>
#include <vector>

namespace bwtest {

// The spa's placement faults, one line each; empty when the spa is not up or is right.
std::vector<std::string> spaPlacementFaults();

} // namespace bwtest
