// The four music loops: short cheerful tunes, quiet, starting and ending in silence so that
// they repeat without a click.
#include "families.hpp"
#include "sound_jobs.hpp"

#include <string>
#include <vector>

namespace assetgen {

namespace {

struct Tune {
    const char* name;
    double beat;                     // seconds per note
    std::vector<const char*> melody; // note names, "-" for a rest
    std::vector<const char*> bass;   // one bass note per four melody notes
};

const std::vector<Tune> tunes{
    {"sfx/bgs/Home_Select.mp3",
     0.25,
     {"C5", "E5", "G5", "E5", "F5", "A5", "G5", "-",  "E5", "G5", "C6",
      "G5", "F5", "D5", "C5", "-",  "D5", "F5", "A5", "F5", "E5", "G5",
      "B4", "D5", "C5", "E5", "G5", "E5", "C5", "-",  "-",  "-"},
     {"C3", "F3", "C3", "G3", "D3", "C3", "G2", "C3"}},
    {"sfx/bgs/Home_Dressup Page Music.mp3",
     0.22,
     {"G4", "B4", "D5", "G5", "E5", "D5", "B4", "-",  "C5", "E5", "G5",
      "E5", "D5", "B4", "G4", "-",  "A4", "C5", "E5", "C5", "B4", "D5",
      "G5", "D5", "G4", "B4", "D5", "B4", "G4", "-",  "-",  "-"},
     {"G2", "C3", "G2", "D3", "A2", "G2", "D3", "G2"}},
    {"sfx/bgs/Dress Page Music.mp3",
     0.28,
     {"F5", "A5", "C6", "A5", "G5", "E5", "C5", "-",  "D5", "F5", "A5",
      "F5", "E5", "G5", "C6", "-",  "A5", "G5", "F5", "E5", "D5", "E5",
      "F5", "G5", "F5", "C5", "A4", "C5", "F5", "-",  "-",  "-"},
     {"F2", "C3", "D3", "C3", "D3", "C3", "F2", "F2"}},
    {"sfx/bgs/Spa Page Music.mp3",
     0.24,
     {"D5",  "F#5", "A5",  "F#5", "E5", "G5",  "B5", "-",   "A5", "F#5", "D5",
      "F#5", "E5",  "C#5", "A4",  "-",  "B4",  "D5", "F#5", "D5", "C#5", "E5",
      "A5",  "E5",  "D5",  "F#5", "A5", "F#5", "D5", "-",   "-",  "-"},
     {"D3", "A2", "B2", "A2", "G2", "A2", "D3", "D3"}},
};

// One sox call plays the notes one after the other (sox's chained effect lists).
Command notes(const std::string& wav, const std::vector<const char*>& tune, double length,
              const char* voice, const char* volume) {
    Command c = sox({"-n", "-r", "44100", "-c", "1", "-b", "16", wav});
    const std::string len = std::to_string(length);
    const std::string tail = std::to_string(length * 0.6);
    bool first = true;
    for (const char* note : tune) {
        if (!first) {
            c.push_back(":");
        }
        first = false;
        if (std::string(note) == "-") {
            c.insert(c.end(), {"synth", len, "sine", "100", "vol", "0"});
        } else {
            c.insert(c.end(),
                     {"synth", len, voice, note, "fade", "0.005", len, tail, "vol", volume});
        }
    }
    return c;
}

} // namespace

std::vector<Job> musicJobs(const AssetTree& tree, const std::filesystem::path& work) {
    requireSoundPrograms(false);
    std::vector<Job> jobs;
    for (const Tune& t : tunes) {
        const std::string melody = scratchWav(work, t.name, "melody");
        const std::string bass = scratchWav(work, t.name, "bass");
        const std::string mixed = scratchWav(work, t.name, "mix");
        jobs.push_back(soundJob(tree, t.name,
                                {notes(melody, t.melody, t.beat, "pluck", "0.5"),
                                 notes(bass, t.bass, t.beat * 4, "triangle", "0.35"),
                                 sox({"-m", melody, bass, mixed, "vol", "0.6", "repeat", "1",
                                      "fade", "0.01", "-0", "0.05"})},
                                mixed, musicLoudness));
    }
    return jobs;
}

} // namespace assetgen
