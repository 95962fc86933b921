#include "game/autoplay/screen_atlas.h"

#include "game/autoplay/contact_sheet.h"
#include "game/core/game_log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace autoplay {

namespace {

// The landscape frame as an upright window shows it: across the window's width, centred between
// black bars.
eng::Image inWindow(const eng::Image& frame, eng::Size window) {
    const int w = int(window.width), h = int(window.height);
    if (frame.empty() || w <= 0 || h <= 0 || h <= w)
        return frame;
    eng::Image out(w, h);
    for (size_t i = 3; i < out.rgba.size(); i += 4)
        out.rgba[i] = 255;
    const eng::Image shrunk = resized(frame, w);
    const int top = std::max(0, (h - shrunk.height) / 2);
    for (int y = 0; y < shrunk.height && top + y < h; ++y)
        std::copy_n(shrunk.pixel(0, y), size_t(w) * 4, out.pixel(0, top + y));
    return out;
}

} // namespace

std::unique_ptr<ScreenAtlas> ScreenAtlas::start(const std::string& folder, eng::Application& app,
                                                eng::Size window) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "cannot make the screens folder %s: %s\n", folder.c_str(),
                     ec.message().c_str());
        app.requestQuit(1);
        return nullptr;
    }
    return std::make_unique<ScreenAtlas>(folder, app, window);
}

ScreenAtlas::ScreenAtlas(std::string folder, eng::Application& app, eng::Size window)
    : folder_(std::move(folder)), app_(app), window_(window),
      tour_(screenTour(), [this](const TourStop& stop) { keep(stop); }) {
    useTourCatalogue();
}

void ScreenAtlas::frame() {
    if (tour_.finished())
        return;
    // An upright phone asking to be turned shows nothing else until it is: that one picture is
    // the whole atlas, the screen as the child sees it.
    if (app_.hasCover()) {
        if (pictures_.empty()) {
            keep({"turn the phone", {}, 0});
            finish();
        }
        return;
    }
    tour_.frame();
    if (tour_.finished())
        finish();
}

void ScreenAtlas::keep(const TourStop& stop) {
    eng::Image picture = inWindow(app_.renderNow(), window_);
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
