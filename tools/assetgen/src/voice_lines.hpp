// Every line the game speaks: the file the game plays, who says it and the words. The file
// names are the ones the game asks for; the words are written for the moment each one plays.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// The narrator speaks to the child; each car speaks for itself with its own voice.
enum class Speaker { Narrator, Rosie, Benny, Zippy, Pip };

struct VoiceLine {
    std::string name; // asset name, "sfx/..."
    Speaker speaker;
    std::string words;
};

const std::vector<VoiceLine>& voiceLines();

} // namespace assetgen
