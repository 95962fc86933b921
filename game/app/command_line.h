#pragma once
// The program's options. Each option is one row of a table, so adding one is adding a row.
#include "engine/application.h"
#include "game/autoplay/run_options.h"
#include "game/core/run_settings.h"

#include <string>
#include <vector>

namespace G {

struct CommandLine {
    RunSettings settings;
    eng::RunOptions run;
    bool engineSample = false;
    bool gallery = false;
    bool help = false;
    bool version = false;
    bool verbose = false; // the whole log on the terminal (it always goes to the log file)
    autoplay::RunOptions autoplay;
    bool checkDisplay = false; // only answer whether a display can be reached
    // Escape and closing the window ask before quitting; a parent may turn that off.
    bool askBeforeQuit = true;
};

struct ParseResult {
    bool ok = true;
    std::string error; // what was wrong, for the usage message
};

// Fills `out` from argv (without the program name).
ParseResult parseCommandLine(const std::vector<std::string>& args, CommandLine& out);
// Fills in the data folder when none was given, and gives headless, autoplay, demo and replay
// runs and runs with their own data folder an album inside it when none was given.
void settleFolders(CommandLine& c);
std::string usageText(const std::string& program);

// The frame the game runs at on a device frame: the game is landscape, so a portrait frame is
// turned on its side (its window keeps the upright shape and shows the picture fitted in it).
eng::Size landscapeFrame(eng::Size device);

// The user's data folder for the game ($XDG_DATA_HOME when absolute, else ~/.local/share,
// then "Bubbly Wheels"); "" when the user has no home folder.
std::string defaultDataDir();

} // namespace G
