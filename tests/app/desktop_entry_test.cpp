// The menu entry and the window agree: launchers and docks put the game's window under its
// entry by the window's class, and wait for a start-up notice only when the entry asks for one
// (SDL never sends it, so the entry must not ask).
#include "game/app/desktop_entry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

std::map<std::string, std::string> desktopEntry(const std::string& file) {
    std::map<std::string, std::string> keys;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (const auto eq = line.find('='); eq != std::string::npos && line[0] != '#')
            keys[line.substr(0, eq)] = line.substr(eq + 1);
    return keys;
}

TEST(DesktopEntry, NamesTheWindowsClassAndWaitsForNoStartUpNotice) {
    const std::string id = G::desktopEntryId;
    auto entry =
        desktopEntry(std::string(BW_SOURCE_DIR "/packaging/").append(id).append(".desktop"));
    ASSERT_FALSE(entry.empty()) << "no menu entry named " << id;
    EXPECT_EQ(entry["StartupWMClass"], id);
    EXPECT_EQ(entry["StartupNotify"], "false");
    EXPECT_EQ(entry["Icon"], id);
}

} // namespace
