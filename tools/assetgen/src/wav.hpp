// Mono 16-bit PCM WAV files, as sox and Festival write them, read into floats and written back.
#pragma once

#include <filesystem>
#include <vector>

namespace assetgen {

struct Pcm {
    int rate = 44100;
    std::vector<float> samples; // mono, full scale at +-1
    double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0; }
};

// Throws when the file is not 16-bit PCM; several channels are mixed down to one.
Pcm readWav(const std::filesystem::path& file);

// Writes 16-bit mono, clipping at full scale and rounding to the nearest step (no dither, so a
// run repeats byte for byte).
void writeWav(const std::filesystem::path& file, const Pcm& pcm);

} // namespace assetgen
