/*
 * Finds a voice file by its leading number: a known line gives the real folder on disk, that
 * folder is scanned for a matching name, and a hit is remembered for later calls.
 */
#include "game/scenes/voice_files.h"

#include "engine/director.h"
#include "game/app/game_log.h"

#include <filesystem>
#include <map>

namespace {

const char* const folder = "sfx/characters/";
// Line 1 is always present; it tells where the folder is among the search paths.
const char* const firstLine = "sfx/characters/1 - Select Your Car.mp3";

} // namespace

std::string characterVoiceFile(int number) {
    static std::map<int, std::string> found;
    if (auto it = found.find(number); it != found.end())
        return it->second;
    std::string name;
    const std::string first =
        eng::Director::getInstance().getFileUtils().fullPathForFilename(firstLine);
    // The separator is part of the match, so 1 finds "1 - Select Your Car.mp3" but no name
    // starting with "12 - ".
    const std::string prefix = std::to_string(number) + " - ";
    std::error_code ec;
    if (!first.empty()) {
        // With ec, a folder that cannot be opened yields no entries instead of throwing.
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(first).parent_path(), ec)) {
            const std::string file = entry.path().filename().string();
            if (file.starts_with(prefix) && file.ends_with(".mp3")) {
                name = folder + file;
                break;
            }
        }
    }
    // A miss is not remembered, so the next call scans again.
    if (name.empty())
        gameLog("no voice line %d in %s", number, folder);
    else
        found[number] = name;
    return name;
}
