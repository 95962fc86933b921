#include "game/autoplay/screen_atlas.h"

#include "game/autoplay/contact_sheet.h"
#include "game/core/game_log.h"

#include <cstdio>
#include <filesystem>

namespace autoplay {

std::unique_ptr<ScreenAtlas> ScreenAtlas::start(const std::string& folder, eng::Application& app) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "cannot make the screens folder %s: %s\n", folder.c_str(),
                     ec.message().c_str());
        app.requestQuit(1);
        return nullptr;
    }
    return std::make_unique<ScreenAtlas>(folder, app);
}

ScreenAtlas::ScreenAtlas(std::string folder, eng::Application& app)
    : folder_(std::move(folder)), app_(app),
      tour_(screenTour(), [this](const TourStop& stop) { keep(stop); }) {
    useTourCatalogue();
}

void ScreenAtlas::frame() {
    if (tour_.finished())
        return;
    tour_.frame();
    if (tour_.finished())
        finish();
}

void ScreenAtlas::keep(const TourStop& stop) {
    eng::Image picture = app_.renderNow();
    const std::string path = folder_ + "/" + numberedPictureName(pictures_.size() + 1, stop.name);
    if (picture.empty() || !picture.savePNG(path)) {
        gameWarn("screens: \"%s\" could not be written to %s", stop.name.c_str(), path.c_str());
        ++unwritten_;
    }
    pictures_.push_back(std::move(picture));
}

void ScreenAtlas::finish() {
    const std::string sheet = folder_ + "/contact-sheet.png";
    if (!contactSheet(pictures_, 5, 360).savePNG(sheet)) {
        gameWarn("screens: the contact sheet could not be written to %s", sheet.c_str());
        ++unwritten_;
    }
    // A run that could not write what it was asked for says so and fails.
    if (unwritten_ > 0) {
        gameWarn("screens: %d of %zu pictures could not be written to %s", unwritten_,
                 pictures_.size() + 1, folder_.c_str());
        app_.requestQuit(1);
        return;
    }
    std::printf("Screens: %s\n", folder_.c_str());
    std::fflush(stdout);
    app_.requestQuit(0);
}

} // namespace autoplay
