// Voice lines, spoken by espeak-ng in a bright young voice. A file says the words of its name
// (after the number and " - "); the game's lines were once written for a dolphin, and here the
// word is "car".
#include "families.hpp"
#include "sound_jobs.hpp"

#include <regex>
#include <string>
#include <vector>

namespace assetgen {

namespace {

struct Line {
    std::string name;
    std::string words; // empty: the words of the name
};

const std::vector<Line> lines{
    {"sfx/characters/1 - Select Your Car.mp3", ""},
    // The car names, as the car selection plays them: car 1 is number 2, car 2 number 4,
    // car 3 number 5 and car 4 number 3.
    {"sfx/characters/2 - Rosie.mp3", ""},
    {"sfx/characters/3 - Pip.mp3", ""},
    {"sfx/characters/4 - Benny.mp3", ""},
    {"sfx/characters/5 - Zippy.mp3", ""},
    // One story per car, told when the spa opens; the game finds them by car number.
    {"sfx/spa/stories/1.mp3", "Rosie rolled through a muddy puddle. Let's make her shine!"},
    {"sfx/spa/stories/2.mp3", "Benny drove home through the windy forest. Let's clean him up!"},
    {"sfx/spa/stories/3.mp3", "Zippy raced along the dusty track. Let's help him sparkle!"},
    {"sfx/spa/stories/4.mp3", "Pip went bumping over the hills. Let's wash him!"},
    {"sfx/spa/1 - It's time to clean up the leaves!.mp3", ""},
    {"sfx/spa/1 - Your dolphin needs taking a shower now!.mp3", ""},
    {"sfx/spa/2 - Excellent.mp3", ""},
    {"sfx/spa/2 - Wow, bubbles.mp3", ""},
    {"sfx/spa/3 - Fantastic.mp3", ""},
    {"sfx/spa/3 - Let's get off the kelps.mp3", ""},
    {"sfx/spa/3 - let's take a shower now.mp3", ""},
    {"sfx/spa/4 - Cool.mp3", ""},
    {"sfx/spa/4 - Oh, poor little dolphin.mp3", ""},
    {"sfx/spa/5 - Eww so dirty.mp3", ""},
    {"sfx/spa/6 - Eye drop can cure the red eyes.mp3", ""},
    {"sfx/spa/6 - Let's clean up the dolphin tile.mp3", ""},
    {"sfx/spa/7 - Time to brush the yellow teeth.mp3", ""},
    {"sfx/spa/8 - Amazing.mp3", ""},
    {"sfx/spa/8 - Eww.mp3", ""},
    {"sfx/spa/9 - Needs new coating!.mp3", ""},
    {"sfx/spa/10 - Wow~.mp3", ""},
    {"sfx/spa/11 - Let's fix the punctured tier.mp3", ""},
    {"sfx/spa/12 - Time to use the Tweezers.mp3", ""},
    {"sfx/spa/13 - Yeah~.mp3", ""},
    {"sfx/spa/14 - Great.mp3", ""},
    {"sfx/spa/14 - Let's pick up an outfit.mp3", ""},
    {"sfx/spa/14 - ouch, looks hurt.mp3", ""},
    {"sfx/spa/15  - cool waxing.mp3", ""},
    {"sfx/spa/16 - humm,smells different.mp3", ""},
    {"sfx/spa/Girl - Spa/1-look! my fashion haircut.mp3", ""},
    // The dress-up's intro is asked for as "let's" and as "Let's"; it is stored once, under
    // the name the scene plays.
    {"sfx/dressup/1 - let's pick up an outfit.mp3", ""},
    {"sfx/dressup/2 - Cool.mp3", ""},
    {"sfx/dressup/3 - Excellent.mp3", ""},
    {"sfx/dressup/4 - Cute Decorations.mp3", ""},
    {"sfx/dressup/5 - Fantastic.mp3", ""},
    {"sfx/dressup/6 - Nice.mp3", ""},
    {"sfx/dressup/7 - Amazing.mp3", ""},
    {"sfx/dressup/8 - Great.mp3", ""},
    {"sfx/dressup/9 - Didn't it look cute.mp3", ""},
    {"sfx/dressup/11 - Swimming undersea must be happy for them!.mp3", ""},
};

} // namespace

std::string spokenWords(const std::string& name) {
    std::string file = name.substr(name.find_last_of('/') + 1);
    file = file.substr(0, file.size() - 4); // ".mp3"
    // "12 - words", "15  - words" and "1-words" all start with their number.
    static const std::regex number(R"(^\s*\d+\s*-\s*)");
    std::string words = std::regex_replace(file, number, "");
    words = std::regex_replace(words, std::regex("dolphin"), "car");
    words = std::regex_replace(words, std::regex("~"), "!");
    words = std::regex_replace(words, std::regex("punctured tier"), "punctured tire");
    words = std::regex_replace(words, std::regex("humm,"), "hmm, ");
    return words;
}

std::vector<Job> voiceJobs(const AssetTree& tree, const std::filesystem::path& work) {
    requireSoundPrograms(true);
    std::vector<Job> jobs;
    for (const auto& [name, words] : lines) {
        const std::string spoken = scratchWav(work, name, "speech");
        const std::string bright = scratchWav(work, name, "voice");
        jobs.push_back(encodeJob(tree, name,
                                 {{"espeak-ng", "-v", "en-us+f5", "-p", "78", "-s", "145", "-w",
                                   spoken, "--", words.empty() ? spokenWords(name) : words},
                                  sox({spoken, "-r", "44100", "-b", "16", bright, "pitch", "120",
                                       "norm", "-3", "pad", "0.05", "0.1"})},
                                 bright));
    }
    return jobs;
}

} // namespace assetgen
