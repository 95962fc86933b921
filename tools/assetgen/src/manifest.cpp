/*
 * Walks a finished asset folder and writes the sorted list of its files into that folder, with the
 * list's own name included.
 */
#include "manifest.hpp"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace assetgen {

std::vector<std::string> listFiles(const std::filesystem::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path().lexically_relative(root).generic_string());
        }
    }
    // Directory iteration has no fixed order, so sorting keeps the list the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

void writeManifest(const std::filesystem::path& root) {
    std::vector<std::string> files = listFiles(root);
    // The walk above ran before the manifest was created, so its name is added by hand.
    files.push_back(manifestName);
    std::sort(files.begin(), files.end());
    std::ofstream out(root / manifestName, std::ios::binary);
    for (const std::string& f : files) {
        out << f << '\n';
    }
    if (!out) {
        throw std::runtime_error("cannot write the manifest");
    }
}

} // namespace assetgen
