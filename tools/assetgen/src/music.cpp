// The three music loops: home and car selection, the dress-up, the spa. Each is a short piece in
// sections (a tune, an answer with bells and a shaker, the tune again, a calm bridge) over a round
// bass and a soft pad, in a small room. It loops without a seam: notes and echoes that run past the
// end are heard at the start.
#include "families.hpp"
#include "sound_jobs.hpp"
#include "synth.hpp"

#include <string>
#include <vector>

namespace assetgen {

namespace {

using namespace synth;

// A piece: its key (the tonic as a MIDI note), pace, and the chords of each section as major
// scale degrees (0 the tonic), one chord a bar.
struct Piece {
    const char* name;
    int tonic;
    double bpm;
    std::vector<int> a, b, c; // four bars each
    std::uint32_t seed;       // the melody's own sequence
};

const std::vector<Piece> pieces{
    {"sfx/bgs/Home_Select.mp3", 60, 116, {0, 3, 4, 0}, {5, 3, 1, 4}, {3, 0, 3, 4}, 11},
    {"sfx/bgs/Dress Page Music.mp3", 65, 100, {0, 4, 5, 3}, {1, 4, 0, 5}, {3, 1, 4, 4}, 37},
    {"sfx/bgs/Spa Page Music.mp3", 62, 110, {0, 3, 0, 4}, {5, 1, 3, 4}, {3, 5, 1, 4}, 41},
};

constexpr int major[] = {0, 2, 4, 5, 7, 9, 11};

// The MIDI note of scale step `step` above the tonic (steps may run over octaves).
int noteOf(int tonic, int step) {
    const int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
    return tonic + 12 * octave + major[step - 7 * octave];
}

struct Note {
    double beat, beats;
    int step; // scale step of the melody
};

// A melody for four bars over `chords`: mostly chord tones on the strong beats, moving by small
// steps, in one of the section's rhythms; the last bar comes to rest on a long note.
std::vector<Note> melody(const std::vector<int>& chords, const std::vector<double>& rhythm,
                         Rng& rng) {
    std::vector<Note> notes;
    int step = 7 + chords.front();
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const bool last = bar + 1 == chords.size();
        double beat = 0;
        for (double length : last ? std::vector<double>{1, 1, 2} : rhythm) {
            const bool strong = beat == 0 || beat == 2;
            if (strong) {
                // The nearest tone of the bar's chord.
                int best = step;
                for (int tone : {0, 2, 4}) {
                    for (int octave : {0, 7, 14}) {
                        const int candidate = chords[bar] + tone + octave;
                        if (std::abs(candidate - step) < std::abs(best - step) || best == step) {
                            best = candidate;
                        }
                    }
                }
                step = best;
            } else {
                step += rng.next() < 0.5 ? -1 : 1;
            }
            step = std::clamp(step, 5, 13);
            notes.push_back({double(bar * 4) + beat, length, step});
            beat += length;
        }
    }
    return notes;
}

Pcm perform(const Piece& p) {
    const double beat = 60.0 / p.bpm;
    const std::vector<std::vector<int>> sections{p.a, p.b, p.a, p.c};
    Loop loop(beat * 4 * 4 * static_cast<double>(sections.size()));
    Rng rng(p.seed);
    const std::vector<Note> tune = melody(p.a, {1, 0.5, 0.5, 1, 1}, rng);
    const std::vector<Note> answer = melody(p.b, {0.5, 0.5, 1, 0.5, 0.5, 1}, rng);
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const double start = double(s) * 16 * beat;
        const std::vector<int>& chords = sections[s];
        for (std::size_t bar = 0; bar < 4; ++bar) {
            const double at = start + double(bar) * 4 * beat;
            const int root = chords[bar];
            for (int tone : {0, 2, 4}) {
                loop.add(at, pad(hzOfMidi(noteOf(p.tonic - 12, root + tone)), 4 * beat), 0.06);
            }
            // The bass walks root, fifth.
            loop.add(at, bass(hzOfMidi(noteOf(p.tonic - 24, root)), 1.8 * beat), 0.35);
            loop.add(at + 2 * beat, bass(hzOfMidi(noteOf(p.tonic - 24, root + 4)), 1.8 * beat),
                     0.3);
            if (s == 1) { // the answer has a shaker on the off-beats
                for (int b = 0; b < 4; ++b) {
                    loop.add(at + (b + 0.5) * beat, shaker(rng), 0.06);
                }
            }
            if (s != 3) {
                loop.add(at, kick(), 0.25);
                loop.add(at + 2 * beat, kick(), 0.18);
            } else { // the bridge: a slow arpeggio on the string instead of a tune
                for (int b = 0; b < 4; ++b) {
                    const int step = root + 2 * (b % 3) + 7;
                    loop.add(at + b * beat, pluck(hzOfMidi(noteOf(p.tonic, step)), beat, rng),
                             0.22);
                }
            }
        }
        if (s == 3) {
            continue;
        }
        for (const Note& n : s == 1 ? answer : tune) {
            const double at = start + n.beat * beat;
            const double hz = hzOfMidi(noteOf(p.tonic, n.step));
            if (s == 1) {
                loop.add(at, bell(hz, n.beats * beat), 0.2);
            } else {
                loop.add(at, pluck(hz, n.beats * beat * 0.9, rng), 0.3);
            }
        }
    }
    return loop.inRoom(0.25);
}

} // namespace

std::vector<Job> musicJobs(const AssetTree& tree, const std::filesystem::path& work) {
    requireSoundPrograms(false);
    std::vector<Job> jobs;
    for (const Piece& p : pieces) {
        const std::string wav = scratchWav(work, p.name, "music");
        jobs.push_back(soundJob(
            tree, p.name, {Step(std::function<void()>([&p, wav] { writeWav(wav, perform(p)); }))},
            wav, musicLoudness, Shape::Loop));
    }
    return jobs;
}

} // namespace assetgen
