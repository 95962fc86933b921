#include "game/core/voice_director.h"

#include "engine/director.h"

#include <algorithm>
#include <cmath>

namespace G {

namespace {

eng::Audio& audio() {
    return eng::Director::getInstance().getAudio();
}

double now() {
    return eng::Director::getInstance().now();
}

// How long a line may wait for its turn and still be worth saying: an instruction is about
// the tool still in hand, a reaction about a touch a moment ago, praise about a task just done.
double patience(Line kind) {
    switch (kind) {
    case Line::Instruction:
        return 4;
    case Line::Reaction:
        return 1.5;
    case Line::Praise:
        return 3;
    }
    return 0;
}

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

} // namespace

bool isVoiceLine(const std::string& file) {
    return startsWith(file, "sfx/characters/") || startsWith(file, "sfx/spa/") ||
           startsWith(file, "sfx/dressup/");
}

bool VoiceDirector::heardLately(const std::string& file, double t) const {
    return std::any_of(heard_.begin(), heard_.end(),
                       [&](const Heard& h) { return h.file == file && t - h.at < repeatAfter; });
}

void VoiceDirector::say(const std::string& file, Line kind) {
    const double t = now();
    if (file.empty() || heardLately(file, t))
        return;
    const bool waiting = std::any_of(pending_.begin(), pending_.end(),
                                     [&](const Pending& p) { return p.file == file; });
    if (!waiting)
        pending_.push_back({file, kind, t});
}

void VoiceDirector::update() {
    const double t = now();
    if (t < busyUntil_ || pending_.empty())
        return;
    std::erase_if(pending_, [&](const Pending& p) {
        return t - p.askedAt > patience(p.kind) || heardLately(p.file, t);
    });
    std::erase_if(heard_, [&](const Heard& h) { return t - h.at >= repeatAfter; });
    if (pending_.empty())
        return;
    // The most urgent line goes first; among equals, the one asked for first. A reaction asked
    // for with an instruction (a tool's touch line and its pick-up line) is said just before
    // it, as one answer to the touch: it is short, and the instruction can wait for it.
    auto next =
        std::max_element(pending_.begin(), pending_.end(),
                         [](const Pending& a, const Pending& b) { return a.kind < b.kind; });
    if (next->kind == Line::Instruction) {
        const double at = next->askedAt;
        auto together = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) {
            return p.kind == Line::Reaction && std::abs(p.askedAt - at) < togetherWithin;
        });
        if (together != pending_.end())
            next = together;
    }
    const Pending line = *next;
    pending_.erase(next);
    heard_.push_back({line.file, t});
    if (audio().playVoice(line.file) == 0)
        return; // a line that cannot be played leaves the turn to the next one
    busyUntil_ = t + audio().soundSeconds(line.file) + gap;
}

void VoiceDirector::reset() {
    pending_.clear();
    heard_.clear();
    busyUntil_ = -1;
}

VoiceDirector& voiceDirector() {
    static VoiceDirector director;
    return director;
}

std::string carFeelingVoice(const std::string& feeling, int car) {
    return "sfx/spa/feelings/" + feeling + " " + std::to_string(car) + ".mp3";
}

int playSound(const std::string& file, Line kind) {
    if (isVoiceLine(file)) {
        voiceDirector().say(file, kind);
        return 0;
    }
    return file.empty() ? 0 : audio().playEffect(file);
}

} // namespace G
