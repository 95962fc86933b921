// A voice moved to another pitch with its formants where they were: the speaker's vocal tract
// stays the same size, only the voice goes up or down and its melody widens or narrows. Done
// pitch-synchronously (each period windowed out and laid down again at the new period), so the
// words keep their length and their sound.
#pragma once

#include "wav.hpp"

namespace assetgen {

struct PitchChange {
    double semitones = 0; // the whole voice up (+) or down (-)
    double range = 1;     // the melody's swing around its middle: above 1 livelier
};

Pcm shiftPitch(const Pcm& in, PitchChange change);

// The voiced periods' mean fundamental, in Hz (0 for a sound without voice), for tests.
double meanPitch(const Pcm& pcm);

} // namespace assetgen
