#include "sound_jobs.hpp"

#include <functional>

namespace assetgen {

Command sox(std::initializer_list<std::string> args) {
    Command c{"sox", "-R", "-D", "-q"};
    c.insert(c.end(), args.begin(), args.end());
    return c;
}

std::string scratchWav(const std::filesystem::path& work, const std::string& name,
                       const std::string& step) {
    // One flat scratch name per asset: the asset path with its separators replaced.
    std::string flat = name;
    for (char& ch : flat) {
        if (ch == '/' || ch == ' ') {
            ch = '_';
        }
    }
    return (work / (flat + "." + step + ".wav")).string();
}

Job encodeJob(const AssetTree& tree, const std::string& name, std::vector<Command> steps,
              const std::string& wav) {
    steps.push_back({"lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "64", wav,
                     tree.pathOf(name).string()});
    return {name, std::move(steps)};
}

void requireSoundPrograms(bool voices) {
    requireProgram("sox", "every sound");
    requireProgram("lame", "every sound (MP3 encoding)");
    if (voices) {
        requireProgram("espeak-ng", "the voice lines");
    }
}

} // namespace assetgen
