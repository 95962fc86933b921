#pragma once
// The spa's fixed numbers: where the car stands and how large, where the broom, the progress
// bar and the tray wait, which picture and music a visit has. They depend on the device class
// and, for the car's own parts, on the car.
#include "engine/math.h"

#include <string>

namespace spa_setup {

struct Values {
    std::string background;
    std::string music;
    std::string storyVoice;
    float modelOffsetX = 0, modelOffsetY = 0, modelScale = 1;
    // The close-up on the mouth while the teeth are brushed.
    float modelOffsetX2 = 0, modelOffsetY2 = 0, modelScale2 = 1;
    float cood_broom_x = 0, cood_broom_y = 0;
    eng::Vec2 progressBarCorner;
    eng::Vec2 trayCorner;
    // Where knocked-off leaves come to rest, in model coordinates.
    float leafGroundY = 0;
};

// Numbers for the current device class, the given car (1-4) and spa setting (1-4). Numbers
// outside those ranges fall back to 1 with a log line.
Values values(int car, int spa);

// A car number the tables can use: 1-4, anything else becomes 1 (logged).
int validCar(int car);

} // namespace spa_setup
