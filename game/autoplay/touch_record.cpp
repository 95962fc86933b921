#include "game/autoplay/touch_record.h"

#include "engine/director.h"
#include "engine/file_io.h"
#include "game/core/game_log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sstream>

namespace autoplay {

namespace {

constexpr std::array<const char*, 4> kPhaseNames = {"began", "moved", "ended", "cancelled"};
// Design units are a few thousand at most; anything far beyond is not a touch.
constexpr float kFarthest = 100000;
// No visit lasts a day; a later time is a broken line, not a touch to wait for.
constexpr double kLatest = 24 * 60 * 60;
// An hour of touches at every frame is a few tens of megabytes.
constexpr std::size_t kMaxRecordingBytes = 64u << 20;
// Lines of a broken recording are named up to this many; the rest are only counted.
constexpr int kNamedBadLines = 20;

// The phase by name, or by its number in the order of kPhaseNames (0 to 3).
std::optional<eng::TouchPhase> phaseOf(const std::string& word) {
    for (size_t i = 0; i < kPhaseNames.size(); ++i)
        if (word == kPhaseNames[i] || word == std::to_string(i))
            return eng::TouchPhase(i);
    return std::nullopt;
}

bool finiteNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot read, so "12.5x" fails the end test; "nan" and
    // "inf" do parse and are refused by isfinite.
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

} // namespace

std::string formatTouch(const RecordedTouch& touch) {
    const char* const format = "%.6f %s %.3f %.3f";
    const auto print = [&](char* out, size_t size) {
        return std::snprintf(out, size, format, touch.time,
                             kPhaseNames[static_cast<size_t>(touch.phase)], double(touch.at.x),
                             double(touch.at.y));
    };
    // The first print only measures, and a negative result from snprintf becomes an empty line.
    // The second may be given one byte more than size() because its terminator lands on the
    // string's own.
    std::string line(size_t(std::max(print(nullptr, 0), 0)), '\0');
    print(line.data(), line.size() + 1);
    return line;
}

std::vector<RecordedTouch> parseTouches(std::istream& in, const std::string& name) {
    std::vector<RecordedTouch> touches;
    std::string line;
    int badLines = 0;
    // Says why a line is skipped, for the first few only: a file of garbage is one
    // paragraph, not millions of lines.
    const auto skip = [&](int number, const std::string& why) {
        if (++badLines <= kNamedBadLines)
            gameWarn("replay: %s line %d%s, skipped", name.c_str(), number, why.c_str());
    };
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string time, phase, x, y, extra;
        fields >> time >> phase >> x >> y;
        double t = 0, px = 0, py = 0;
        const std::optional<eng::TouchPhase> p = phaseOf(phase);
        const bool good = finiteNumber(time, t) && t >= 0 && p && finiteNumber(x, px) &&
                          finiteNumber(y, py) && std::fabs(px) < kFarthest &&
                          std::fabs(py) < kFarthest && !(fields >> extra);
        if (!good) {
            skip(number, " is not \"time phase x y\"");
            continue;
        }
        if (t > kLatest) {
            skip(number, ": the time " + time.substr(0, 32) + " is beyond a day of play");
            continue;
        }
        if (!touches.empty() && t < touches.back().time) {
            skip(number, " goes back in time");
            continue;
        }
        touches.push_back({t, *p, {float(px), float(py)}});
    }
    if (badLines > kNamedBadLines)
        gameWarn("replay: %s: %d more lines skipped", name.c_str(), badLines - kNamedBadLines);
    return touches;
}

TouchRecorder::TouchRecorder(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        gameWarn("record: cannot write %s, touches are not recorded", path.c_str());
        return;
    }
    std::fputs("# time phase x y (seconds since the start, design units)\n", file_);
    std::FILE* file = file_;
    eng::Director::getInstance().touchObserver = [file](eng::TouchPhase phase, eng::Vec2 at,
                                                        double time) {
        std::fprintf(file, "%s\n", formatTouch({time, phase, at}).c_str());
        // A run that ends in a crash still leaves every touch before it.
        std::fflush(file);
    };
}

TouchRecorder::~TouchRecorder() {
    if (!file_)
        return;
    // The observer holds the bare file pointer, so it has to go before the file is closed, or the
    // next touch would be written to a closed file.
    eng::Director::getInstance().touchObserver = nullptr;
    std::fclose(file_);
}

TouchReplay TouchReplay::fromFile(const std::string& path) {
    std::string why;
    auto text = eng::file_io::readRegularFile(path, kMaxRecordingBytes, &why);
    if (!text) {
        gameWarn("replay: cannot read %s (%s), nothing is replayed", path.c_str(), why.c_str());
        return TouchReplay({});
    }
    std::istringstream in(std::move(*text));
    auto touches = parseTouches(in, path);
    gameWarn("replay: %zu touches from %s", touches.size(), path.c_str());
    return TouchReplay(std::move(touches));
}

// A frame time of 12.5166666 is printed as 12.516667 and would come due a frame late without the
// slack. Touches due in the same frame go out together, in file order.
void TouchReplay::tick() {
    eng::Director& director = eng::Director::getInstance();
    // The recorded time is the frame's time; a little slack absorbs the printed rounding.
    while (next_ < touches_.size() && touches_[next_].time <= director.runTime() + 1e-4) {
        const RecordedTouch& t = touches_[next_++];
        director.handleTouch(t.phase, t.at);
    }
}

} // namespace autoplay
