#include "game/core/asset_root.h"

#include "game/core/game_log.h"

#include <filesystem>

namespace G {

namespace fs = std::filesystem;

std::string resourceRootFor(Flavour flavour, const std::string& assetRoot,
                            const std::string& writableDir) {
    if (flavour != Flavour::Android || writableDir.empty())
        return assetRoot;
    std::error_code ec;
    const fs::path package = fs::path(writableDir) / "android-package";
    const fs::path link = package / "assets" / "assets";
    const fs::path target = fs::absolute(fs::path(assetRoot) / "assets", ec);
    if (fs::is_symlink(link, ec) && fs::read_symlink(link, ec) == target)
        return package.string();
    fs::remove(link, ec);
    fs::create_directories(link.parent_path(), ec);
    fs::create_directory_symlink(target, link, ec);
    if (ec) {
        gameLog("cannot make the Android asset view %s: %s", link.c_str(), ec.message().c_str());
        return assetRoot;
    }
    return package.string();
}

} // namespace G
