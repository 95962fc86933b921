#pragma once
// Where the desktop keeps the user's pictures: what the desktop's own file manager shows as
// "Pictures", which a user may have moved or renamed (XDG user directories).
#include <string>

namespace platform {

// The XDG_PICTURES_DIR of a user-dirs.dirs text, with "$HOME" replaced by `home`; "" when the
// text names none or names one that is neither absolute nor under $HOME.
std::string picturesDirFromUserDirs(const std::string& userDirsText, const std::string& home);

// $XDG_PICTURES_DIR, else the pictures folder of $XDG_CONFIG_HOME/user-dirs.dirs (or
// ~/.config/user-dirs.dirs), else ~/Pictures; "" without a home folder. Relative paths in the
// variables are ignored.
std::string userPicturesDir();

} // namespace platform
