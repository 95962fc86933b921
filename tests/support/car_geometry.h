#pragma once
// Where the car stands on the dress-up and in the spa, measured on the screen: what it wears
// and its roof stay out of the band a banner advert takes.
#include <string>
#include <vector>

namespace bwtest {

// The faults of the running screen's car, one line each, empty when it is right.
std::vector<std::string> carPlacementFaults();

} // namespace bwtest
