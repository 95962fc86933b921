#pragma once
// Asset lookup through search paths under one root, the writable folder, whole-file reads.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class FileUtils {
public:
    // Folder that relative search paths are resolved against (the asset root).
    void setResourceRoot(const std::string& dir) { root_ = dir; }
    const std::string& getResourceRoot() const { return root_; }
    void setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // A search path may hold art drawn for a denser screen: pictures found under it are
    // `pixelsPerUnit` pixels a design unit. Every other file is one.
    void setSearchPathDensity(const std::string& path, float pixelsPerUnit);
    // Pixels a design unit of the art in a file as fullPathForFilename names it.
    float densityOfFile(const std::string& fullPath) const;
    // The first existing file among root/searchPath/name for each search path, then
    // root/name, then name itself (absolute or relative to the working folder); "" if none.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& name) const;
    std::optional<std::string> getStringFromFile(const std::string& name) const;
    // Writable folder (created on demand), always ends with '/'.
    void setWritablePath(const std::string& dir);
    const std::string& getWritablePath() const { return writable_; }
    // Writes through a temporary file and a rename, so readers never see half a file. The
    // folder must be a real one, not a link; a link at the file's name is replaced.
    static bool writeFileAtomically(const std::string& path, const std::string& data);

private:
    std::string root_;
    std::vector<std::string> searchPaths_;
    std::vector<std::pair<std::string, float>> densities_; // by search path
    std::string writable_;
};

} // namespace eng
