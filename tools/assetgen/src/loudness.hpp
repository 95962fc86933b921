// Loudness as people hear it (ITU-R BS.1770 / EBU R128: K-weighted, gated, in LUFS) and true
// peak (the peak between samples too, in dBTP), so that voices, effects and music each sit at
// their own level whatever their shape.
#pragma once

#include "wav.hpp"

namespace assetgen {

// The level every sound of a kind is made to: voices stand above the effects, and the music
// stays quiet under both. No sound peaks above `peakCeiling` after MP3 encoding.
struct LoudnessTarget {
    double lufs;
};
inline constexpr LoudnessTarget voiceLoudness{-16}, effectLoudness{-20}, musicLoudness{-23};
inline constexpr double peakCeilingDbtp = -1.0;
// How far a finished file may lie from its target.
inline constexpr double loudnessTolerance = 1.0;

// Integrated loudness in LUFS. A sound shorter than one 400 ms block (a click) is measured as
// one block of its own length, which is how loud it sounds while it plays. Silence gives -70.
double integratedLoudness(const Pcm& pcm);

// The highest peak of the signal 4x oversampled, in dB of full scale.
double truePeakDb(const Pcm& pcm);

// Takes away what lies above `hz`, as the MP3 coding will: measured after it, the level is the
// one that is heard.
void lowPass(Pcm& pcm, double hz);

// Brings `pcm` to `target`, limiting the few peaks that would otherwise rise above `ceilingDbtp`
// with a short look-ahead limiter, so the loudness is reached without clipping.
void normalise(Pcm& pcm, LoudnessTarget target, double ceilingDbtp);

} // namespace assetgen
