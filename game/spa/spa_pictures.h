#pragma once
// The pictures one visit of the spa shows, by car and setting, from the tables the scene is
// built from: the loading screen decodes them before the hand-over, so the spa's first frames
// decode nothing themselves.
#include <string>
#include <vector>

namespace spa_pictures {

std::vector<std::string> forVisit(int car, int spa);

} // namespace spa_pictures
