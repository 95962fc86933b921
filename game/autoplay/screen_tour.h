#pragma once
// A walk through every screen of the game and every popup, panel and menu state on it, for a
// maintainer to look at (the screen atlas) and for the geometry check to measure. Each stop
// brings its state up from the one before, the way the game itself gets there, and gives the
// animations time to settle before the screen is looked at.
#include <functional>
#include <string>
#include <vector>

namespace autoplay {

struct TourStop {
    // The screen's name in the atlas ("spa toolbox 2"); empty: a step on the way, not looked at.
    std::string name;
    std::function<void()> arrive;
    // Seconds of game time before the screen is looked at; then the tour waits, up to
    // kLongestSettling more, until nothing on it is still moving.
    double settle = 1;
};

inline constexpr double kLongestSettling = 4;

// Every stop of the tour, in order, for the device the game runs on. The first stop starts
// from the title screen that start-up runs.
std::vector<TourStop> screenTour();

// Carries the tour on, once a frame after the game stepped; `look` is called at every named
// stop once it has settled.
class TourRunner {
public:
    TourRunner(std::vector<TourStop> stops, std::function<void(const TourStop&)> look);
    void frame();
    bool finished() const { return next_ > stops_.size(); }

private:
    std::vector<TourStop> stops_;
    std::function<void(const TourStop&)> look_;
    size_t next_ = 0;
    double lookAt_ = 0;
};

// The catalogue the tour shows in the more-games popups: a few apps whose icons are drawn
// into the writable folder, so the list shows without any server.
void useTourCatalogue();

} // namespace autoplay
