// The asset folder being written: every family of art adds its files through it.
#pragma once

#include "canvas.hpp"
#include "devices.hpp"

#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace assetgen {

class AssetTree {
public:
    // A folder of art for the given device classes (all of them unless told).
    explicit AssetTree(std::filesystem::path root,
                       std::span<const Device> serves = assetgen::devices)
        : root_(std::move(root)), devices_(serves) {}
    const std::filesystem::path& root() const { return root_; }
    // The device classes whose own art (full-screen pictures) this folder holds.
    std::span<const Device> devices() const { return devices_; }
    // `name` is relative to the game's asset folder, as the game asks for it.
    std::filesystem::path pathOf(const std::string& name) const;
    void png(const std::string& name, const Canvas& canvas) const;
    // A scalable picture of width x height units, drawn by `draw` (y down) as for a Canvas.
    void svg(const std::string& name, int width, int height,
             const std::function<void(cairo_t*)>& draw) const;
    void text(const std::string& name, const std::string& content) const;

private:
    std::filesystem::path root_;
    std::span<const Device> devices_;
};

} // namespace assetgen
