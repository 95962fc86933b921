#pragma once
// Touches written down with their time since the start, one a line ("12.516667 moved 431.5
// 220"), so a run that showed a problem can be played again touch for touch. The recorder
// writes each touch as the director delivers it; the replay hands them back at the same times.
// The time counts every frame, also those an advert keeps the game paused through (touches
// then go to the advert's card).
#include "engine/math.h"
#include "engine/touch.h"

#include <cstdio>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace autoplay {

struct RecordedTouch {
    double time = 0; // seconds since the start, paused frames too
    eng::TouchPhase phase = eng::TouchPhase::Began;
    eng::Vec2 at; // design units
};

// One line of the format, without the line break.
std::string formatTouch(const RecordedTouch& touch);
// The touches of a recording. The phase is a name or the director's number (0 to 3). A line
// that is not "time phase x y" (or whose time goes back) is logged with its number and
// skipped; `name` names the recording in those lines. Lines starting with '#' are comments.
std::vector<RecordedTouch> parseTouches(std::istream& in, const std::string& name);

// Writes every delivered touch to a file while it lives.
class TouchRecorder {
public:
    // Nothing is recorded (one log line) when the file cannot be opened.
    explicit TouchRecorder(const std::string& path);
    ~TouchRecorder();
    TouchRecorder(const TouchRecorder&) = delete;
    TouchRecorder& operator=(const TouchRecorder&) = delete;
    bool recording() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
};

// Hands recorded touches to the director as the game time reaches them.
class TouchReplay {
public:
    explicit TouchReplay(std::vector<RecordedTouch> touches) : touches_(std::move(touches)) {}
    // The recording in the file; a missing file is logged and gives an empty replay.
    static TouchReplay fromFile(const std::string& path);
    // Once a frame, after the game stepped: delivers the touches now due.
    void tick();
    bool finished() const { return next_ >= touches_.size(); }
    size_t size() const { return touches_.size(); }

private:
    std::vector<RecordedTouch> touches_;
    size_t next_ = 0;
};

} // namespace autoplay
