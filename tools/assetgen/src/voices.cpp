// The voice lines, spoken by Festival's HTS voice (the most natural English voice Debian
// offers offline, with sound up to 16 kHz), each speaker with a character of its own: the
// narrator calm and clear, each car its own pace, pitch and liveliness. The pitch is moved
// with the formants kept, so every car is still a person speaking clearly, not a recording
// played fast or slow.
#include "families.hpp"
#include "pitch_shift.hpp"
#include "sound_jobs.hpp"
#include "voice_lines.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

namespace {

struct Voice {
    double rate;       // Festival's speaking speed, 1 as recorded
    PitchChange pitch; // the voice's pitch and the swing of its melody
};

const std::map<Speaker, Voice> voices{
    {Speaker::Narrator, {0.92, {0, 1.0}}}, // unhurried, for small listeners
    {Speaker::Rosie, {0.97, {4, 1.3}}},    // bright and cheerful
    {Speaker::Benny, {0.85, {-4, 0.8}}},   // big, deep and slow, like a van
    {Speaker::Zippy, {1.2, {3, 1.2}}},     // the quickest of all, a racer
    {Speaker::Pip, {1.05, {6, 1.4}}},      // small, high and excited, the little jeep
};

// Festival starts every line with about 0.2 s of silence: a line must start when it is
// played, so the quiet before the first sound is cut to a few milliseconds.
constexpr double keptLead = 0.01, tail = 0.12;

void trimLead(Pcm& pcm) {
    float peak = 0;
    for (float x : pcm.samples)
        peak = std::max(peak, std::fabs(x));
    const float threshold = peak * 0.02f; // 34 dB under the line's peak
    auto first = std::find_if(pcm.samples.begin(), pcm.samples.end(),
                              [&](float x) { return std::fabs(x) > threshold; });
    const long keep = long(keptLead * pcm.rate);
    const long cut = std::max(0L, long(first - pcm.samples.begin()) - keep);
    pcm.samples.erase(pcm.samples.begin(), pcm.samples.begin() + cut);
    pcm.samples.insert(pcm.samples.end(), size_t(tail * pcm.rate), 0.0f);
}

// Festival reads the lines of one speaker in one run, which saves starting it for each line.
constexpr std::size_t linesPerRun = 6;

std::string quoted(const std::string& text) {
    std::string q = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            q += '\\';
        }
        q += c;
    }
    return q + "\"";
}

} // namespace

std::vector<Job> voiceJobs(const AssetTree& tree, const std::filesystem::path& work) {
    requireSoundPrograms(true);
    std::map<Speaker, std::vector<const VoiceLine*>> bySpeaker;
    for (const VoiceLine& line : voiceLines()) {
        bySpeaker[line.speaker].push_back(&line);
    }
    std::vector<Job> jobs;
    for (const auto& [speaker, lines] : bySpeaker) {
        const Voice& v = voices.at(speaker);
        for (std::size_t first = 0; first < lines.size(); first += linesPerRun) {
            const std::size_t end = std::min(lines.size(), first + linesPerRun);
            const std::string script = scratchWav(work, lines[first]->name, "speech") + ".scm";
            std::ofstream scm(script);
            scm << "(voice_cmu_us_slt_arctic_hts)\n"
                << "(set! hts_engine_params (append hts_engine_params (list (list \"-r\" " << v.rate
                << "))))\n";
            Job job{lines[first]->name, {Step(Command{"festival", "-b", script})}};
            for (std::size_t i = first; i < end; ++i) {
                const VoiceLine& line = *lines[i];
                const std::string spoken = scratchWav(work, line.name, "speech");
                const std::string voiced = scratchWav(work, line.name, "voice");
                scm << "(utt.save.wave (utt.synth (Utterance Text " << quoted(line.words) << ")) "
                    << quoted(spoken) << " 'riff)\n";
                // Headroom first, so no filter clips; the model's hum under 70 Hz goes; then the
                // voice takes its pitch and starts at its first sound.
                job.steps.push_back(sox(
                    {spoken, "-r", "44100", "-b", "16", voiced, "gain", "-6", "highpass", "70"}));
                const std::string pitched = scratchWav(work, line.name, "pitched");
                const PitchChange pitch = v.pitch;
                job.steps.push_back(Step(std::function<void()>([voiced, pitched, pitch] {
                    Pcm pcm = shiftPitch(readWav(voiced), pitch);
                    trimLead(pcm);
                    writeWav(pitched, pcm);
                })));
                for (Step& s : finishSteps(tree, line.name, pitched, voiceLoudness)) {
                    job.steps.push_back(std::move(s));
                }
            }
            scm.close();
            if (!scm) {
                throw std::runtime_error("cannot write " + script);
            }
            jobs.push_back(std::move(job));
        }
    }
    return jobs;
}

} // namespace assetgen
