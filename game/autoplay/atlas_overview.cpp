/*
 * Gathers the atlas folders under one root, picks up to three pictures from each and saves them as
 * a single sheet beside the folders. A folder counts only once its own contact sheet exists, so
 * the atlases have to be written first. A missing picture does not stop the work, but finding no
 * folder or failing to save does.
 */
#include "game/autoplay/atlas_overview.h"

#include "game/autoplay/contact_sheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace autoplay {

namespace {

// The stops the overview shows, as their pictures are named after the number.
const char* const kShown[] = {"title", "spa-toolbox-1", "dress-up-dressed"};

std::string pictureEndingIn(const std::filesystem::path& folder, const std::string& ending) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The first dash must sit at index 2, right after a two-digit number: 07-spa-toolbox-1.png
        // passes for -spa-toolbox-1.png.
        if (name.size() > ending.size() && name.ends_with(ending) && name.find('-') == 2)
            return entry.path().string();
    }
    return {};
}

} // namespace

bool writeAtlasOverview(const std::string& root) {
    std::error_code ec;
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(root, ec))
        if (entry.is_directory() &&
            std::filesystem::exists(entry.path().string() + "/contact-sheet.png"))
            folders.push_back(entry.path());
    // Directory iteration has no set order, so sorting keeps the sheet's order the same from run
    // to run.
    std::sort(folders.begin(), folders.end());
    std::vector<eng::Image> cells;
    for (const auto& folder : folders)
        for (const char* stop : kShown) {
            const std::string path = pictureEndingIn(folder, "-" + std::string(stop) + ".png");
            auto picture = path.empty() ? std::nullopt : eng::Image::load(path);
            cells.push_back(picture ? std::move(*picture) : eng::Image{});
        }
    // A root that cannot be opened also ends here, since the error code leaves the loop nothing to
    // visit.
    if (folders.empty()) {
        std::fprintf(stderr, "no screen atlas in %s\n", root.c_str());
        return false;
    }
    const std::string sheet = root + "/overview.png";
    if (!contactSheet(cells, 3, 360).savePNG(sheet)) {
        std::fprintf(stderr, "cannot write %s\n", sheet.c_str());
        return false;
    }
    std::printf("Overview: %s (%zu frames)\n", sheet.c_str(), folders.size());
    return true;
}

} // namespace autoplay
