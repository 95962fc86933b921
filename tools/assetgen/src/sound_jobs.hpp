// Common steps of every sound: a WAV made by some program, then encoded to MP3 by lame.
#pragma once

#include "process.hpp"
#include "tree.hpp"

#include <filesystem>
#include <string>

namespace assetgen {

// sox with fixed random seeds and no dither, so a run repeats byte for byte.
Command sox(std::initializer_list<std::string> args);

// The WAV scratch file for asset `name`, inside `work`.
std::string scratchWav(const std::filesystem::path& work, const std::string& name,
                       const std::string& step);

// Appends the MP3 encoding of `wav` into the asset `name` and returns the finished job.
Job encodeJob(const AssetTree& tree, const std::string& name, std::vector<Command> steps,
              const std::string& wav);

// Checks once that sox, lame (and espeak-ng for voices) are there.
void requireSoundPrograms(bool voices);

} // namespace assetgen
