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

// How a piece moves within a bar, in beats: the rhythms of its tune and of the answer, where
// the kick falls, where the bass moves (each note a scale step above the chord's root, held
// to the next), and where the shaker ticks.
struct Groove {
    std::vector<double> tune, answer; // four beats each
    std::vector<double> kicks;
    std::vector<std::pair<double, int>> bass;
    std::vector<double> shaker;
};

// A piece: its key (the tonic as a MIDI note), pace, groove, and the chords of each section as
// major scale degrees (0 the tonic), one chord a bar.
struct Piece {
    const char* name;
    int tonic;
    double bpm;
    Groove groove;
    std::vector<int> a, b, c; // four bars each
    std::uint32_t seed;       // the melody's own sequence
};

// Home bounces along, the dress-up skips, the spa flows in long notes.
const Groove bouncing{{1, 0.5, 0.5, 1, 1},
                      {0.5, 0.5, 1, 0.5, 0.5, 1},
                      {0, 2},
                      {{0, 0}, {2, 4}},
                      {0.5, 1.5, 2.5, 3.5}};
const Groove skipping{{0.75, 0.25, 0.75, 0.25, 2},
                      {1.5, 0.5, 1, 1},
                      {0, 1.5, 2.5},
                      {{0, 0}, {1.5, 4}, {3, 7}},
                      {0.75, 1.75, 2.75, 3.25, 3.75}};
const Groove flowing{{2, 1, 1}, {1.5, 1.5, 1}, {0}, {{0, 0}}, {1, 3}};

const std::vector<Piece> pieces{
    {"sfx/bgs/Home_Select.mp3", 60, 116, bouncing, {0, 3, 4, 0}, {5, 3, 1, 4}, {3, 0, 3, 4}, 11},
    {"sfx/bgs/Dress Page Music.mp3",
     65,
     100,
     skipping,
     {0, 4, 5, 3},
     {1, 4, 0, 5},
     {3, 1, 4, 4},
     37},
    {"sfx/bgs/Spa Page Music.mp3", 62, 110, flowing, {0, 3, 0, 4}, {5, 1, 3, 4}, {3, 5, 1, 4}, 41},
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

// Heard through a tablet's small speaker too: the tune, the bells and the shaker carry the
// piece, the pad and the bass sit an octave higher than a big speaker would want and softly.
Pcm perform(const Piece& p) {
    const double beat = 60.0 / p.bpm;
    const Groove& g = p.groove;
    const std::vector<std::vector<int>> sections{p.a, p.b, p.a, p.c};
    Loop loop(beat * 4 * 4 * static_cast<double>(sections.size()));
    Rng rng(p.seed);
    const std::vector<Note> tune = melody(p.a, g.tune, rng);
    const std::vector<Note> answer = melody(p.b, g.answer, rng);
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const double start = double(s) * 16 * beat;
        const std::vector<int>& chords = sections[s];
        for (std::size_t bar = 0; bar < 4; ++bar) {
            const double at = start + double(bar) * 4 * beat;
            const int root = chords[bar];
            for (int tone : {0, 2, 4}) {
                loop.add(at, pad(hzOfMidi(noteOf(p.tonic, root + tone)), 4 * beat), 0.035);
            }
            for (std::size_t n = 0; n < g.bass.size(); ++n) {
                const double from = g.bass[n].first;
                const double to = n + 1 < g.bass.size() ? g.bass[n + 1].first : 4.0;
                loop.add(at + from * beat,
                         bass(hzOfMidi(noteOf(p.tonic - 12, root + g.bass[n].second)),
                              (to - from - 0.2) * beat),
                         0.11);
            }
            if (s == 3) { // the bridge: a slow arpeggio on the string instead of a tune
                for (int b = 0; b < 4; ++b) {
                    const int step = root + 2 * (b % 3) + 7;
                    loop.add(at + b * beat, pluck(hzOfMidi(noteOf(p.tonic, step)), beat, rng), 0.3);
                }
                continue;
            }
            for (double k : g.kicks) {
                loop.add(at + k * beat, kick(), k == 0 ? 0.1 : 0.07);
            }
            for (double k : g.shaker) {
                loop.add(at + k * beat, shaker(rng), s == 1 ? 0.09 : 0.06);
            }
        }
        if (s == 3) {
            continue;
        }
        for (const Note& n : s == 1 ? answer : tune) {
            const double at = start + n.beat * beat;
            const double hz = hzOfMidi(noteOf(p.tonic, n.step));
            if (s == 1) {
                loop.add(at, bell(hz, n.beats * beat), 0.3);
            } else {
                loop.add(at, pluck(hz, n.beats * beat * 0.9, rng), 0.4);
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
