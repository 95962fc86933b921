#include "game/content/spa_setup.h"

#include "game/core/device_profile.h"
#include "game/core/game_log.h"
#include "shared/game_numbers.h"

#include <cstdio>

namespace spa_setup {

int validCar(int car) {
    if (car >= 1 && car <= shared::carCount)
        return car;
    gameLog("spa: unknown car %d, showing car 1", car);
    return 1;
}

Values values(int car, int spa) {
    car = validCar(car);
    if (spa < 1 || spa > 4) {
        gameLog("spa: unknown spa setting %d, showing setting 1", spa);
        spa = 1;
    }
    Values v;
    char background[64];
    std::snprintf(background, sizeof background, "backgrounds/spa%d-%d.png", spa,
                  G::iOSValue(3, 2, 1));
    v.background = background;
    v.music = "sfx/bgs/Spa Page Music.mp3";
    char story[48];
    std::snprintf(story, sizeof story, "sfx/spa/stories/%d.mp3", car);
    v.storyVoice = story;
    // The car stands right of the toolbox column, whole beside it, and left of the slid-in
    // tray: the tray is drawn over the car, and a tin or leaf under it is one a child cannot
    // see. Smaller on the 960 phone and the tablet, where the tray's shown end is wide.
    v.modelOffsetX = G::iOSValue(-22.0f, 50.0f, 8.0f);
    v.modelOffsetY = G::iOSValue(-80.0f, -80.0f, 0.0f);
    v.modelScale = G::iOSValue(0.78f, 0.85f, 0.76f);
    v.modelOffsetX2 = G::iOSValue(-80.0f, 0.0f, -80.0f);
    v.modelOffsetY2 = G::iOSValue(0.0f, 0.0f, 50.0f);
    v.modelScale2 = G::iOSValue(1.1f, 1.1f, 1.3f);
    v.cood_broom_x = G::iOSValue(640.0f, 640.0f, 768.0f);
    v.cood_broom_y = 0;
    // Clear of the menu's buttons, the opened row included: low on phones, and on the tablet
    // left of its column of buttons.
    v.progressBarCorner = {G::anchorRight(G::iOSValue(750.0f, 900.0f, 850.0f)),
                           G::iOSValue(180.0f, 200.0f, 250.0f)};
    // Slid in, the tray shows its left end; the rinse cup stands there below the menu's opened
    // row of buttons and left of its column, so a reach for the cup never presses Home. On
    // the tablet also left of the progress bar.
    v.trayCorner = {G::canvasSize.width + G::iOSValue(560.0f, 570.0f, 530.0f),
                    G::iOSValue(190.0f, 190.0f, 330.0f)};
    v.leafGroundY = -v.modelOffsetY + G::iOSValue(0.0f, 0.0f, 50.0f);
    return v;
}

} // namespace spa_setup
