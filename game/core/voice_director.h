#pragma once
// The one voice of the game: lines are spoken one at a time, each heard to its end. A line
// asked for while another speaks waits its turn, the more urgent first; one that has waited
// too long for what it says to still fit is dropped, and so is one heard less than ten seconds
// ago. Everything that is not a voice line plays at once as an effect.
#include <string>
#include <vector>

namespace G {

// How much a line matters, least first. An instruction tells the child what to do with the
// tool in hand; a reaction answers a touch; praise follows a task done.
enum class Line { Praise, Reaction, Instruction };

// Whether a sound file is a spoken line (the game's voices live in their own folders).
bool isVoiceLine(const std::string& file);

class VoiceDirector {
public:
    // Asks for a line to be spoken.
    void say(const std::string& file, Line kind);
    // Starts the next line when the one speaking is over; called every frame.
    void update();
    // Forgets everything (a new run); does not touch the sound already playing.
    void reset();

    // A line is not said again within this many seconds of its start.
    static constexpr double repeatAfter = 10;
    // The quiet between two lines.
    static constexpr double gap = 0.15;
    // Lines asked for this close together answer the same touch.
    static constexpr double togetherWithin = 0.1;

private:
    struct Pending {
        std::string file;
        Line kind;
        double askedAt;
    };
    struct Heard {
        std::string file;
        double at;
    };
    bool heardLately(const std::string& file, double now) const;
    std::vector<Pending> pending_;
    std::vector<Heard> heard_;
    double busyUntil_ = -1;
};

VoiceDirector& voiceDirector();

// The file of a car's own feeling ("ouch", "better"), spoken in that car's voice.
std::string carFeelingVoice(const std::string& feeling, int car);

// Plays a sound the game names: a voice line through the voice director, anything else as a
// one-shot effect at once. Returns the effect's handle, 0 for a voice line.
int playSound(const std::string& file, Line kind = Line::Reaction);

} // namespace G
