// Common steps of every sound: a WAV made by some program, brought to its kind's loudness,
// then encoded to MP3 by lame.
#pragma once

#include "loudness.hpp"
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

// A sound played once, or one the game repeats without a seam: a loop's filter and limiter run
// on round its end into its start, as it is heard.
enum class Shape { Once, Loop };

// The steps that bring `wav` to `target` and encode it into the asset `name`.
std::vector<Step> finishSteps(const AssetTree& tree, const std::string& name,
                              const std::string& wav, LoudnessTarget target,
                              Shape shape = Shape::Once);

// `steps` that make `wav`, followed by the finishing steps, as one job.
Job soundJob(const AssetTree& tree, const std::string& name, std::vector<Step> steps,
             const std::string& wav, LoudnessTarget target, Shape shape = Shape::Once);

// Checks once that sox, lame (and Festival for voices) are there.
void requireSoundPrograms(bool voices);

} // namespace assetgen
