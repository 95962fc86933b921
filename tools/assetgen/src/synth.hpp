// A small synthesiser for the music and the effects: instruments that each make one note or
// one event as samples, a loop that the notes are laid into, and a room to play them in.
// Everything is computed, and noise comes from the fixed sequence, so a run repeats exactly.
#pragma once

#include "rng.hpp"
#include "wav.hpp"

#include <vector>

namespace assetgen::synth {

using Samples = std::vector<float>;
inline constexpr int rate = 44100;

double hzOfMidi(double midi);

// Instruments. `seconds` is how long the note is held; a note may ring a little after it.
Samples pluck(double hz, double seconds, Rng& rng); // a plucked string
Samples bell(double hz, double seconds);            // a soft glockenspiel
Samples bass(double hz, double seconds);            // a round bass
Samples pad(double hz, double seconds);             // a warm, slow chord tone
Samples kick();                                     // a soft drum
Samples shaker(Rng& rng);                           // a short shaker

// Sound that starts at a time and may run past the end: laid into a loop it wraps around to
// the start, so the loop plays on without a seam.
class Loop {
public:
    explicit Loop(double seconds);
    void add(double at, const Samples& sound, double gain);
    // The loop played in a small room (`wet` the share of echo, 0 for none): the room's echo
    // runs on across the seam, as the loop repeats.
    Pcm inRoom(double wet) const;

private:
    Samples samples_;
};

// Sound laid into a track of a fixed length (an effect): what runs past the end is cut.
class Track {
public:
    explicit Track(double seconds);
    void add(double at, const Samples& sound, double gain);
    Samples& samples() { return samples_; }
    // Fades the first and last `seconds` so the sound neither clicks in nor out.
    Pcm faded(double seconds) const;

private:
    Samples samples_;
};

} // namespace assetgen::synth
