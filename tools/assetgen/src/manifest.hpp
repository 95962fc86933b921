// The list of every generated file, relative to the asset folder, one a line, sorted.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

std::vector<std::string> listFiles(const std::filesystem::path& root);
void writeManifest(const std::filesystem::path& root);

inline constexpr const char* manifestName = "manifest.txt";

} // namespace assetgen
