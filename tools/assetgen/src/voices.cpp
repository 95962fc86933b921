// The voice lines, spoken by Festival's HTS voice (the most natural English voice Debian
// offers offline, with sound up to 16 kHz) and given each speaker's character with sox: the
// narrator calm and clear, and each car its own pitch, size and pace.
#include "families.hpp"
#include "sound_jobs.hpp"
#include "voice_lines.hpp"

#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

namespace {

struct Voice {
    double rate;  // Festival's speaking speed, 1 as recorded
    double speed; // sox speed: above 1 a smaller, higher voice (the whole voice moves)
    int cents;    // sox pitch: the voice's pitch alone
};

const std::map<Speaker, Voice> voices{
    {Speaker::Narrator, {0.92, 1.0, 0}}, // unhurried, for small listeners
    {Speaker::Rosie, {0.95, 1.1, 250}},  // bright and cheerful
    {Speaker::Benny, {0.85, 0.9, -150}}, // big, deep and slow, like a van
    {Speaker::Zippy, {1.25, 1.04, 100}}, // quick, a racer
    {Speaker::Pip, {1.0, 1.3, 250}},     // tiny and squeaky, the little jeep
};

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
                // Headroom first, so no filter clips; the model's hum under 70 Hz goes; the voice
                // is moved, then padded so it
                // neither starts nor stops abruptly.
                job.steps.push_back(
                    sox({spoken, "-r", "44100", "-b", "16", voiced, "gain", "-6", "highpass", "70",
                         "speed", std::to_string(v.speed), "pitch", std::to_string(v.cents), "pad",
                         std::to_string(0.03 + line.leadIn), "0.12"}));
                for (Step& s : finishSteps(tree, line.name, voiced, voiceLoudness)) {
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
