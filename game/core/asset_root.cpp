/*
 * Finds the folder that holds the generated assets and, for Android, presents it one level deeper
 * through a symbolic link. File system errors go into error codes, so a failed check counts as
 * "no" and a failed link falls back to the plain root.
 */
#include "game/core/asset_root.h"

#include "game/core/game_log.h"

#include <filesystem>

namespace G {

namespace fs = std::filesystem;

std::vector<std::string> assetRootCandidates(const std::string& programFolder) {
    // The folder must come without a trailing slash: parent_path of "/opt/bin/" is "/opt/bin", not
    // "/opt".
    const fs::path bin(programFolder);
    return {bin.string(), (bin.parent_path() / "share" / "bubblywheels").string()};
}

bool holdsAssets(const std::string& root) {
    std::error_code ec;
    // The generator writes its manifest last, so a tree holding it is complete.
    return fs::is_regular_file(fs::path(root) / "assets" / "iPhone" / "manifest.txt", ec);
}

std::string findAssetRoot(const std::vector<std::string>& candidates) {
    for (const auto& root : candidates)
        if (holdsAssets(root))
            return root;
    return {};
}

std::string missingAssetsMessage(const std::vector<std::string>& lookedIn) {
    std::string where;
    for (const auto& root : lookedIn)
        where += (where.empty() ? "" : ", ") + (fs::path(root) / "assets" / "iPhone").string();
    return "the game's pictures and sounds are not there (looked in " + where +
           "); give the folder that holds assets/iPhone with --assets DIR";
}

std::string resourceRootFor(Flavour flavour, const std::string& assetRoot,
                            const std::string& writableDir) {
    if (flavour != Flavour::Android || writableDir.empty())
        return assetRoot;
    std::error_code ec;
    const fs::path package = fs::path(writableDir) / "android-package";
    const fs::path link = package / "assets" / "assets";
    // Made absolute because a relative link target would be resolved from the link's own folder.
    const fs::path target = fs::absolute(fs::path(assetRoot) / "assets", ec);
    if (fs::is_symlink(link, ec) && fs::read_symlink(link, ec) == target)
        return package.string();
    // Removes a link to another root, not the assets behind it. Each call overwrites ec, so the
    // test below sees the result of creating the link, which also fails if its folder is missing.
    fs::remove(link, ec);
    fs::create_directories(link.parent_path(), ec);
    fs::create_directory_symlink(target, link, ec);
    if (ec) {
        gameWarn("cannot make the Android asset view %s: %s", link.c_str(), ec.message().c_str());
        return assetRoot;
    }
    return package.string();
}

} // namespace G
