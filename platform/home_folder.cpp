/*
 * Both sources pass the same test, a leading slash, so an unset, empty or relative value falls
 * through.
 */
#include "platform/home_folder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace platform {

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && user->pw_dir[0] == '/')
        return user->pw_dir;
    return {};
}

} // namespace platform
