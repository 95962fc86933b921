// The families of generated files; each writes its own part of the asset folder.
#pragma once

#include "process.hpp"
#include "tree.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

void writeCars(const AssetTree& tree);
void writeTools(const AssetTree& tree);
void writeSpaPanels(const AssetTree& tree);
void writeBackgrounds(const AssetTree& tree);
void writeButtons(const AssetTree& tree);
void writePopups(const AssetTree& tree);
void writeCharacters(const AssetTree& tree);
void writeLoadings(const AssetTree& tree);
// The "turn me" picture an upright phone shows.
void writeTurnPicture(const AssetTree& tree);
void writeParticles(const AssetTree& tree);
// The game's icon at the desktop's sizes and the web app's 192, as icons/app-<size>.png.
inline constexpr int appIconSizes[] = {32, 48, 64, 128, 192, 256, 512};
void writeAppIcons(const AssetTree& tree);
void writeDialogArt(const AssetTree& tree);
void writeAppCsv(const std::filesystem::path& file);

// Sounds are made by outside programs; these give the jobs that make them, with scratch files
// in `work`.
std::vector<Job> effectJobs(const AssetTree& tree, const std::filesystem::path& work);
std::vector<Job> musicJobs(const AssetTree& tree, const std::filesystem::path& work);
std::vector<Job> voiceJobs(const AssetTree& tree, const std::filesystem::path& work);

} // namespace assetgen
