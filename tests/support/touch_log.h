#pragma once
// Every touch the director delivers while it lives, with its game time, printed one a line in
// the recorder's format: what a random-play test shows when it fails, to be played again.
#include "engine/director.h"
#include "game/autoplay/touch_record.h"

#include <sstream>
#include <string>
#include <vector>

namespace bwtest {

class TouchLog {
public:
    TouchLog() {
        eng::Director::getInstance().touchObserver = [this](eng::TouchPhase phase, eng::Vec2 at,
                                                            double t) {
            touches_.push_back({t, phase, at});
        };
    }
    ~TouchLog() { eng::Director::getInstance().touchObserver = nullptr; }
    TouchLog(const TouchLog&) = delete;
    TouchLog& operator=(const TouchLog&) = delete;

    std::string lines() const {
        std::ostringstream out;
        for (const auto& t : touches_)
            out << autoplay::formatTouch(t) << "\n";
        return out.str();
    }

private:
    std::vector<autoplay::RecordedTouch> touches_;
};

} // namespace bwtest
