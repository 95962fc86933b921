#pragma once
// The spoken lines of the car selection, "sfx/characters/<number> - <words>.mp3". Only the
// number is fixed; the words are whatever the line says, so the file is found by its number.
#include <string>

// The asset name of line `number`, or "" (and one log line) when there is none.
std::string characterVoiceFile(int number);
