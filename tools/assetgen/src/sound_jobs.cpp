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

std::vector<Step> finishSteps(const AssetTree& tree, const std::string& name,
                              const std::string& wav, LoudnessTarget target, Shape shape) {
    const std::string level = wav + ".level.wav";
    // MP3 coding lets a peak rise a little: the limiter aims a decibel under the ceiling.
    return {Step(std::function<void()>([wav, level, target, shape] {
                Pcm pcm = readWav(wav);
                // A loop is finished three times over and its middle kept: the filter and the
                // limiter come to its start from its own end, so the seam is not heard.
                const std::size_t n = pcm.samples.size();
                if (shape == Shape::Loop) {
                    std::vector<float> three;
                    for (int i = 0; i < 3; ++i) {
                        three.insert(three.end(), pcm.samples.begin(), pcm.samples.end());
                    }
                    pcm.samples = std::move(three);
                }
                lowPass(pcm, 16000);
                normalise(pcm, target, peakCeilingDbtp - 1.0);
                if (shape == Shape::Loop) {
                    pcm.samples = std::vector<float>(pcm.samples.begin() + long(n),
                                                     pcm.samples.begin() + long(2 * n));
                }
                writeWav(level, pcm);
            })),
            // lame quietens what it is given by 5% unless told a scale; the level is set.
            Step(Command{"lame", "--quiet", "--noreplaygain", "--scale", "1.0526316", "-m", "m",
                         "-b", "64", level, tree.pathOf(name).string()})};
}

Job soundJob(const AssetTree& tree, const std::string& name, std::vector<Step> steps,
             const std::string& wav, LoudnessTarget target, Shape shape) {
    for (Step& s : finishSteps(tree, name, wav, target, shape)) {
        steps.push_back(std::move(s));
    }
    return {name, std::move(steps)};
}

void requireSoundPrograms(bool voices) {
    requireProgram("sox", "every sound");
    requireProgram("lame", "every sound (MP3 encoding)");
    if (voices) {
        requireProgram("festival", "the voice lines");
    }
}

} // namespace assetgen
