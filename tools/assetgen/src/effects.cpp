// Sound effects, synthesised with sox: clicks, swipes, bubbles, soap, water, tools, camera.
#include "families.hpp"
#include "sound_jobs.hpp"

#include <string>
#include <vector>

namespace assetgen {

namespace {

struct Effect {
    const char* name;
    std::vector<std::string> chain; // sox effects after "-n -r 44100 -c 1 out.wav"
};

// Each chain starts with the synth that makes the sound; the loops (soap, water, spray,
// brushing, bubbles) fade in and out briefly so they repeat without a click.
const std::vector<Effect> effects{
    {"sfx/common/arrow.mp3",
     {"synth", "0.12", "sine", "500-1100", "fade", "0", "0.12", "0.05", "vol", "0.5"}},
    {"sfx/common/bottom icon click.mp3",
     {"synth", "0.07", "sine", "1400-700", "fade", "0", "0.07", "0.04", "vol", "0.55"}},
    {"sfx/common/camera.mp3",
     {"synth", "0.25", "whitenoise", "band", "3000", "2000", "fade", "0", "0.25", "0.2", "tremolo",
      "12", "90", "vol", "0.9"}},
    {"sfx/common/check_sound.mp3",
     {"synth", "0.5", "sine", "1318", "sine", "1975", "fade", "0", "0.5", "0.45", "vol", "0.4"}},
    {"sfx/common/menu toggle.mp3",
     {"synth", "0.09", "square", "660", "vol", "0.2", ":", "synth", "0.09", "square", "990", "fade",
      "0", "0.09", "0.04", "vol", "0.2"}},
    {"sfx/common/menu-item-click.mp3",
     {"synth", "0.06", "sine", "900-1500", "fade", "0", "0.06", "0.03", "vol", "0.5"}},
    {"sfx/common/right side icon click.mp3",
     {"synth", "0.08", "triangle", "1100-1300", "fade", "0", "0.08", "0.05", "vol", "0.5"}},
    {"sfx/common/share close.mp3",
     {"synth", "0.15", "sine", "1000-400", "fade", "0", "0.15", "0.08", "vol", "0.5"}},
    {"sfx/common/swipe left.mp3",
     {"synth", "0.3", "pinknoise", "sinc", "1000-4000", "fade", "q", "0.1", "0.3", "0.18", "vol",
      "0.9"}},
    {"sfx/common/swipe right.mp3",
     {"synth", "0.3", "pinknoise", "sinc", "600-2500", "fade", "q", "0.1", "0.3", "0.18", "vol",
      "0.9"}},
    {"sfx/sound effect/bubble.mp3",
     {"synth", "1.6", "sine", "300-900", "synth", "1.6", "sine", "amod", "7", "100", "fade", "0.05",
      "1.6", "0.05", "vol", "0.4"}},
    {"sfx/sound effect/mud.mp3",
     {"synth", "0.5", "brownnoise", "vol", "0.4", "lowpass", "500", "fade", "0", "0.5", "0.35",
      "vol", "0.9"}},
    {"sfx/sound effect/tweezers_arrow_pick_up.mp3",
     {"synth", "0.15", "sine", "700-1800", "fade", "0", "0.15", "0.06", "vol", "0.45"}},
    {"sfx/tool/hair.mp3",
     {"synth", "0.35", "pinknoise", "vol", "0.4", "highpass", "2000", "fade", "q", "0.05", "0.35",
      "0.2", "vol", "0.7"}},
    {"sfx/tool/list/tool drop.mp3",
     {"synth", "0.25", "sine", "900-300", "fade", "0", "0.25", "0.15", "vol", "0.5"}},
    {"sfx/tool/perfume.mp3",
     {"synth", "1.0", "whitenoise", "highpass", "4000", "fade", "0.05", "1.0", "0.05", "vol",
      "0.25"}},
    {"sfx/tool/power.mp3",
     {"synth", "2.0", "pinknoise", "band", "1500", "1200", "tremolo", "9", "30", "fade", "0.05",
      "2.0", "0.05", "vol", "0.7"}},
    {"sfx/tool/soap.mp3",
     {"synth", "1.5", "pinknoise", "band", "900", "500", "tremolo", "5", "70", "fade", "0.05",
      "1.5", "0.05", "vol", "0.7"}},
    {"sfx/tool/tool began.mp3",
     {"synth", "0.1", "sine", "600-1000", "fade", "0", "0.1", "0.04", "vol", "0.45"}},
    {"sfx/tool/tool end.mp3",
     {"synth", "0.1", "sine", "1000-600", "fade", "0", "0.1", "0.04", "vol", "0.45"}},
    {"sfx/tool/toolboxopenandclose.mp3",
     {"synth", "0.12", "square", "180-120", "fade", "0", "0.12", "0.08", "lowpass", "1200", "vol",
      "0.35"}},
    {"sfx/tool/tooth.mp3",
     {"synth", "1.2", "whitenoise", "band", "2500", "1500", "tremolo", "8", "90", "fade", "0.05",
      "1.2", "0.05", "vol", "0.5"}},
    {"sfx/tool/tooth/1 - drinking.mp3",
     {"synth", "1.0", "sine", "200-500", "tremolo", "3", "100", "fade", "0.05", "1.0", "0.1", "vol",
      "0.5"}},
    {"sfx/tool/tooth/2 - tooth_gragling.mp3",
     {"synth", "2.0", "sine", "180", "synth", "2.0", "sine", "amod", "18", "100", "tremolo", "4",
      "60", "fade", "0.1", "2.0", "0.3", "vol", "0.5"}},
    {"sfx/tool/tooth/3 - tooth_spiting.mp3",
     {"synth", "0.4", "pinknoise", "band", "1800", "1000", "fade", "0", "0.4", "0.3", "vol",
      "0.9"}},
};

} // namespace

std::vector<Job> effectJobs(const AssetTree& tree, const std::filesystem::path& work) {
    requireSoundPrograms(false);
    std::vector<Job> jobs;
    for (const Effect& e : effects) {
        const std::string wav = scratchWav(work, e.name, "fx");
        Command make = sox({"-n", "-r", "44100", "-c", "1", "-b", "16", wav});
        make.insert(make.end(), e.chain.begin(), e.chain.end());
        jobs.push_back(soundJob(tree, e.name, {Step(make)}, wav, effectLoudness));
    }
    return jobs;
}

} // namespace assetgen
