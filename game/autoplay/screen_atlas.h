#pragma once
// The screen atlas of a run: the screen tour on the run's flavour and device, one PNG a screen
// and a contact sheet of them all in a folder, then the run ends. A maintainer looks at it to
// see every screen of a device at once.
#include "engine/application.h"
#include "engine/image.h"
#include "game/autoplay/screen_tour.h"

#include <memory>
#include <string>
#include <vector>

namespace autoplay {

class ScreenAtlas {
public:
    // The atlas into `folder`, or nullptr (and the run ends with a message) when the folder
    // cannot be made.
    // `window`, when set, is the upright window the landscape frame is shown in: each picture
    // is then the window as it looks, the frame fitted across it between black bars.
    static std::unique_ptr<ScreenAtlas> start(const std::string& folder, eng::Application& app,
                                              eng::Size window = {});
    ScreenAtlas(std::string folder, eng::Application& app, eng::Size window);
    // Once a frame, after the game stepped.
    void frame();

private:
    void keep(const TourStop& stop);
    void finish();

    std::string folder_;
    eng::Application& app_;
    eng::Size window_;
    TourRunner tour_;
    std::vector<eng::Image> pictures_;
    int unwritten_ = 0; // pictures that could not be written
};

} // namespace autoplay
