#include "platform/pictures_folder.h"

#include "engine/file_io.h"
#include "platform/home_folder.h"

#include <cstdlib>
#include <sstream>

namespace platform {

namespace {

std::string environment(const char* name) {
    // getenv gives null for an unset name, which a std::string cannot be built from; callers see
    // unset and empty alike.
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

// With home "/home/a", "$HOME/Pics" becomes "/home/a/Pics", while "$HOMEX/Pics" is skipped. The
// last usable line wins, and one naming the home folder clears an earlier find.
std::string picturesDirFromUserDirs(const std::string& userDirsText, const std::string& home) {
    std::istringstream lines(userDirsText);
    std::string line, found;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        const size_t open = start + key.size();
        const size_t close = line.find('"', open);
        if (close == std::string::npos)
            continue;
        std::string value = line.substr(open, close - open);
        // The file's own format: an absolute path or one relative to $HOME, nothing else.
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/'))
            value = home + value.substr(5);
        else if (value.empty() || value[0] != '/')
            continue;
        // A pictures folder that is the home folder itself means "none" to the desktop.
        found = value == home || value == home + "/" ? "" : value;
    }
    return found;
}

std::string userPicturesDir() {
    // Relative folders in these variables mean nothing: they are ignored, as the desktop does.
    if (std::string dir = environment("XDG_PICTURES_DIR"); dir.starts_with('/'))
        return dir;
    const std::string home = homeFolder();
    std::string config = environment("XDG_CONFIG_HOME");
    if (!config.starts_with('/'))
        config = home.empty() ? "" : home + "/.config";
    if (!config.empty()) {
        constexpr std::size_t kMaxUserDirsBytes = 64 << 10;
        const auto text =
            eng::file_io::readRegularFile(config + "/user-dirs.dirs", kMaxUserDirsBytes);
        if (std::string dir = picturesDirFromUserDirs(text.value_or(""), home); !dir.empty())
            return dir;
    }
    return home.empty() ? "" : home + "/Pictures";
}

} // namespace platform
