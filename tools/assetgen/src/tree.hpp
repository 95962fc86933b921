// The asset folder being written: every family of art adds its files through it.
#pragma once

#include "canvas.hpp"

#include <filesystem>
#include <string>

namespace assetgen {

class AssetTree {
public:
    explicit AssetTree(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }
    // `name` is relative to the game's asset folder, as the game asks for it.
    std::filesystem::path pathOf(const std::string& name) const;
    void png(const std::string& name, const Canvas& canvas) const;
    void text(const std::string& name, const std::string& content) const;

private:
    std::filesystem::path root_;
};

} // namespace assetgen
