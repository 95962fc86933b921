// Sound effects, synthesised: each sounds like what it shows (bubbles pop, the shower hisses
// with drops, brushes scrub in strokes, tins clink). The ones the game loops while a tool is
// held are laid into a loop, so they repeat without a seam.
#include "families.hpp"
#include "filters.hpp"
#include "sound_jobs.hpp"
#include "synth.hpp"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace assetgen {

namespace {

using namespace synth;

constexpr double twoPi = 2 * std::numbers::pi;

// A sine gliding from `from` to `to` Hz (exponentially), dying away at `decay` per second.
Samples glide(double from, double to, double seconds, double decay) {
    Samples out(static_cast<std::size_t>(seconds * rate));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        // The phase is summed step by step because the pitch changes all the time; the sine of
        // frequency times time would bend the glide away from its end pitch. With equal ends the
        // power is 1 and the tone holds steady, which twoTone relies on. `from` divides, so it
        // must not be zero.
        phase += twoPi * from * std::pow(to / from, t / seconds) / rate;
        // Ramps of 2 ms in and 4 ms out keep the sine from starting or stopping with a click. The
        // length is rounded down to whole samples, so t stays below `seconds` and the ramp never
        // turns negative.
        const double edge = std::min({1.0, t / 0.002, (seconds - t) / 0.004});
        out[i] = static_cast<float>(std::sin(phase) * std::exp(-t * decay) * edge);
    }
    return out;
}

// A water bubble: a short ring whose pitch rises as it reaches the surface.
Samples bubble(double hz) {
    // Low bubbles ring longer and die more slowly: 200 Hz lasts 0.25 s at a decay of 38, while
    // 1000 Hz lasts 0.09 s at 70.
    return glide(hz, hz * 1.8, 0.05 + 40.0 / hz, 30 + hz / 25);
}

// Noise through a band, shaped by `level` (0..1 at each time in seconds).
Samples noise(double seconds, double hz, double q, Rng& rng,
              const std::function<double(double)>& level) {
    Samples out(static_cast<std::size_t>(seconds * rate));
    Biquad band = Biquad::bandPass(hz, q, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // One random number is drawn per sample, so a longer noise moves every later draw from the
        // same generator, such as the drops that follow it. The level is applied after the filter,
        // which keeps sharp attacks from being smeared by the band.
        out[i] = static_cast<float>(band(rng.range(-1, 1)) * level(double(i) / rate));
    }
    return out;
}

// A thin metal ring: a few inharmonic partials that die quickly, as a tin clinks.
Samples clink(double hz) {
    Samples out(static_cast<std::size_t>(0.25 * rate));
    // Each row is a multiple of `hz`, a loudness and a decay per second. The higher partials fade
    // sooner, so the ring starts bright and ends dull.
    const double partials[][3] = {{1, 1, 30}, {2.32, 0.6, 45}, {4.25, 0.4, 60}, {6.63, 0.25, 80}};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        double v = 0;
        for (const auto& p : partials) {
            v += p[1] * std::sin(twoPi * hz * p[0] * t) * std::exp(-t * p[2]);
        }
        // The loudnesses add up to 2.25, so the factor 0.4 keeps the peak within 0.9.
        out[i] = static_cast<float>(v * std::min(1.0, t / 0.0005) * 0.4);
    }
    return out;
}

// A level for `noise`: a straight rise over `attack` seconds under an exponential fall. The fall
// already runs during the rise, so the peak stays a little below 1; an attack of 0.015 with a
// decay of 12 peaks near 0.84.
double decaying(double t, double attack, double decay) {
    return std::min(1.0, t / attack) * std::exp(-t * decay);
}

Pcm single(const Samples& sound) {
    Track t(double(sound.size()) / rate);
    t.add(0, sound, 0.8);
    return t.faded(0.002);
}

Pcm pop(double from, double to, double seconds) {
    Track t(seconds);
    // Dividing by the length gives every pop the same fall, to exp(-6) or about 0.0025 at its end,
    // whether it lasts 0.06 s or 0.25 s.
    t.add(0, glide(from, to, seconds, 6 / seconds), 0.7);
    return t.faded(0.002);
}

Pcm bubbles() {
    Loop loop(1.6);
    Rng rng(5);
    for (int i = 0; i < 34; ++i) {
        // Starts are drawn over the whole length, so a bubble may begin just before the end and
        // run past it. That suits a Loop; the sounds laid on a Track leave room for their tails
        // instead.
        loop.add(rng.range(0, 1.6), bubble(rng.range(350, 1500)), rng.range(0.2, 0.5));
    }
    return loop.inRoom(0.15);
}

Pcm shower() {
    // A steady hiss of spray with drops pattering through it.
    Loop loop(2.0);
    Rng rng(7);
    loop.add(0, noise(2.0, 5000, 0.5, rng, [](double) { return 1.0; }), 0.25);
    // A lower band gives the spray body. Its level makes nearly one slow swing between 0.2 and 1.0
    // in the two seconds, while the hiss above stays even.
    loop.add(0, noise(2.0, 1200, 0.7, rng, [](double t) { return 0.6 + 0.4 * std::sin(t * 3); }),
             0.25);
    for (int i = 0; i < 70; ++i) {
        loop.add(rng.range(0, 2.0), bubble(rng.range(1500, 4000)), rng.range(0.05, 0.18));
    }
    return loop.inRoom(0);
}

// Bristles rubbing back and forth: `strokes` a second, brighter for a smaller brush.
Pcm scrub(double seconds, double strokes, double hz, std::uint32_t seed) {
    Loop loop(seconds);
    Rng rng(seed);
    loop.add(0,
             noise(seconds, hz, 0.9, rng,
                   [strokes](double t) {
                       const double s = std::sin(std::numbers::pi * strokes * t);
                       // Squaring turns both halves of the sine into strokes, so there are
                       // `strokes` peaks a second. Keep seconds times strokes a whole number, as
                       // 1.5 × 4 = 6, so that the level ends where it began and the loop joins up.
                       return 0.15 + s * s;
                   }),
             0.6);
    // Soap foam crackling along.
    for (int i = 0; i < static_cast<int>(seconds * 20); ++i) {
        loop.add(rng.range(0, seconds), bubble(rng.range(2500, 5000)), 0.04);
    }
    return loop.inRoom(0);
}

Pcm spray() {
    Loop loop(1.0);
    Rng rng(11);
    // The flutter makes almost exactly four turns in the one second, so its level meets itself
    // closely at the join.
    loop.add(0, noise(1.0, 7000, 0.6, rng, [](double t) { return 0.9 + 0.1 * std::sin(t * 25); }),
             0.5);
    return loop.inRoom(0);
}

// The wax coat: a shine of tiny bells over a soft polishing rub.
Pcm sparkle() {
    Loop loop(2.0);
    Rng rng(13);
    loop.add(0,
             noise(2.0, 2500, 0.8, rng,
                   [](double t) {
                       const double s = std::sin(std::numbers::pi * 2 * t);
                       return 0.2 + 0.5 * s * s;
                   }),
             0.25);
    for (int i = 0; i < 16; ++i) {
        // Even note numbers from 96 up lie whole tones apart, so bells that overlap by chance
        // still belong to one scale.
        const double hz = hzOfMidi(96 + 2 * std::floor(rng.range(0, 7)));
        loop.add(rng.range(0, 2.0), glide(hz, hz * 1.02, 0.3, 16), rng.range(0.08, 0.2));
    }
    return loop.inRoom(0.2);
}

// Air pushed through the valve: a short puff over the pump's thump.
Pcm puff() {
    Track t(0.35);
    Rng rng(17);
    t.add(0, noise(0.35, 900, 0.6, rng, [](double s) { return decaying(s, 0.015, 12); }), 1.2);
    t.add(0, glide(140, 70, 0.15, 20), 0.35);
    return t.faded(0.003);
}

Pcm tinsRattle() {
    Track t(0.4);
    Rng rng(19);
    for (double at : {0.0, 0.05, 0.11, 0.16, 0.24}) {
        // The ring and its tick share this slightly shifted time, so they are heard as one strike.
        const double when = at + rng.range(0, 0.01);
        t.add(when, clink(rng.range(1800, 2600)), rng.range(0.5, 1.0));
        t.add(when, noise(0.01, 5000, 1, rng, [](double u) { return decaying(u, 0.0003, 400); }),
              1.5);
    }
    return t.faded(0.003);
}

Pcm leavesRustle() {
    Track t(0.4);
    Rng rng(23);
    t.add(0,
          noise(0.4, 3500, 0.5, rng, [](double s) { return std::sin(std::numbers::pi * s / 0.4); }),
          0.8);
    for (int i = 0; i < 14; ++i) {
        t.add(rng.range(0, 0.33),
              noise(0.02, rng.range(2000, 6000), 2, rng,
                    [](double s) { return decaying(s, 0.001, 200); }),
              0.9);
    }
    return t.faded(0.01);
}

Pcm mudSplat() {
    Track t(0.6);
    Rng rng(29);
    t.add(0, noise(0.6, 450, 0.8, rng, [](double s) { return decaying(s, 0.006, 9); }), 2.0);
    // Even the lowest of these bubbles, 180 Hz and about 0.27 s long, ends by 0.58 s when it
    // starts last, inside the track.
    for (double at : {0.02, 0.09, 0.17, 0.3}) {
        t.add(at, bubble(rng.range(180, 320)), 0.5);
    }
    return t.faded(0.005);
}

Pcm whoosh(double from, double to) {
    Track t(0.3);
    Rng rng(31);
    // The band sweeps in a few steps; each step is a short stretch of filtered noise.
    for (int k = 0; k < 10; ++k) {
        const double x = k / 9.0;
        // Equal ratios make the sweep sound even: from 900 to 4000 Hz each step is about 1.18
        // times the one before. Swapped ends give the opposite swipe.
        const double hz = from * std::pow(to / from, x);
        // Stretches of 60 ms start every 25 ms, so they overlap and blend into one sweep; the last
        // ends at 0.285 s. Their loudness follows an arch, from about 0.16 at the ends to 0.99 in
        // the middle.
        t.add(k * 0.025,
              noise(0.06, hz, 1.5, rng,
                    [](double u) { return std::sin(std::numbers::pi * u / 0.06); }),
              std::sin(std::numbers::pi * (k + 0.5) / 10));
    }
    return t.faded(0.01);
}

Pcm camera() {
    Track t(0.3);
    Rng rng(37);
    // Two clicks 110 ms apart, each a bright and a duller band struck together.
    for (double at : {0.0, 0.11}) {
        t.add(at, noise(0.05, 3000, 1.5, rng, [](double s) { return decaying(s, 0.001, 90); }), 2);
        t.add(at, noise(0.05, 1200, 3, rng, [](double s) { return decaying(s, 0.001, 60); }), 2);
    }
    return t.faded(0.003);
}

Pcm ding() {
    Track t(0.7);
    // The second note is seven semitones higher and enters while the first may still ring.
    t.add(0, bell(hzOfMidi(88), 0.1), 0.5);
    t.add(0.09, bell(hzOfMidi(95), 0.1), 0.5);
    return t.faded(0.005);
}

Pcm twoTone() {
    Track t(0.2);
    t.add(0, glide(660, 660, 0.08, 20), 0.5);
    // One and a half times the first tone, a fifth up, after a gap of 10 ms.
    t.add(0.09, glide(990, 990, 0.09, 20), 0.5);
    return t.faded(0.003);
}

Pcm knock(double hz) {
    Track t(0.15);
    Rng rng(41);
    t.add(0, glide(hz, hz * 0.8, 0.12, 40), 0.6);
    // The tick of the contact follows the body's pitch at six times its frequency, so a knock at
    // 220 Hz ticks at 1320 Hz and one at 900 Hz at 5400 Hz.
    t.add(0, noise(0.03, hz * 6, 2, rng, [](double s) { return decaying(s, 0.0005, 150); }), 1.2);
    return t.faded(0.003);
}

Pcm drinking() {
    Track t(1.0);
    for (double at : {0.05, 0.35, 0.65}) {
        t.add(at, glide(320, 190, 0.16, 12), 0.6);
        // The bubble enters 40 ms into its gulp and outlasts it.
        t.add(at + 0.04, bubble(260), 0.3);
    }
    return t.faded(0.01);
}

Pcm gargle() {
    Track t(2.0);
    Rng rng(43);
    t.add(0,
          noise(2.0, 380, 0.7, rng,
                [](double s) {
                    const double wobble = 0.5 + 0.5 * std::sin(twoPi * 17 * s);
                    // The throat's flutter of 17 a second is eased in over 0.1 s and out over the
                    // last 0.3 s; the 2.0 here must match the noise's length.
                    return wobble * std::min(1.0, s / 0.1) * std::min(1.0, (2.0 - s) / 0.3);
                }),
          1.4);
    for (int i = 0; i < 40; ++i) {
        // The latest start leaves just enough room for the longest bubble: 160 Hz rings for 0.3 s,
        // which ends at 2.0.
        t.add(rng.range(0.05, 1.7), bubble(rng.range(160, 420)), 0.25);
    }
    return t.faded(0.01);
}

Pcm spit() {
    Track t(0.45);
    Rng rng(47);
    t.add(0, noise(0.06, 700, 0.7, rng, [](double s) { return decaying(s, 0.002, 40); }), 1.5);
    // The spray follows once the 60 ms burst is over.
    t.add(0.07, noise(0.35, 2500, 0.6, rng, [](double s) { return decaying(s, 0.01, 9); }), 0.9);
    for (double at : {0.1, 0.14, 0.2}) {
        t.add(at, bubble(rng.range(900, 1600)), 0.25);
    }
    return t.faded(0.005);
}

// `make` is a function, so a sound is synthesised only when its job runs. An effect built on a
// Loop must also be marked Shape::Loop here, since the default is Once.
struct Effect {
    const char* name;
    std::function<Pcm()> make;
    Shape shape = Shape::Once;
};

const std::vector<Effect> effects{
    {"sfx/common/arrow.mp3", [] { return pop(500, 1100, 0.12); }},
    {"sfx/common/bottom icon click.mp3", [] { return pop(900, 500, 0.06); }},
    {"sfx/common/camera.mp3", camera},
    {"sfx/common/check_sound.mp3", ding},
    {"sfx/common/menu toggle.mp3", twoTone},
    {"sfx/common/menu-item-click.mp3", [] { return single(bubble(700)); }},
    {"sfx/common/right side icon click.mp3", [] { return knock(900); }},
    {"sfx/common/share close.mp3", [] { return pop(1000, 400, 0.15); }},
    {"sfx/common/swipe left.mp3", [] { return whoosh(900, 4000); }},
    {"sfx/common/swipe right.mp3", [] { return whoosh(4000, 900); }},
    {"sfx/sound effect/bubble.mp3", bubbles, Shape::Loop},
    {"sfx/sound effect/mud.mp3", mudSplat},
    {"sfx/sound effect/tweezers_arrow_pick_up.mp3", tinsRattle},
    {"sfx/tool/hair.mp3", leavesRustle},
    {"sfx/tool/list/tool drop.mp3", [] { return pop(900, 300, 0.25); }},
    {"sfx/tool/perfume.mp3", spray, Shape::Loop},
    {"sfx/tool/power.mp3", shower, Shape::Loop},
    {"sfx/tool/pump.mp3", puff},
    {"sfx/tool/soap.mp3", [] { return scrub(1.5, 4, 1800, 3); }, Shape::Loop},
    {"sfx/tool/tool began.mp3", [] { return pop(600, 1000, 0.1); }},
    {"sfx/tool/tool end.mp3", [] { return pop(1000, 600, 0.1); }},
    {"sfx/tool/toolboxopenandclose.mp3", [] { return knock(220); }},
    {"sfx/tool/tooth.mp3", [] { return scrub(1.0, 8, 3200, 9); }, Shape::Loop},
    {"sfx/tool/tooth/1 - drinking.mp3", drinking},
    {"sfx/tool/tooth/2 - tooth_gragling.mp3", gargle},
    {"sfx/tool/tooth/3 - tooth_spiting.mp3", spit},
    {"sfx/tool/wax.mp3", sparkle, Shape::Loop},
};

} // namespace

std::vector<Job> effectJobs(const AssetTree& tree, const std::filesystem::path& work) {
    requireSoundPrograms(false);
    std::vector<Job> jobs;
    for (const Effect& e : effects) {
        const std::string wav = scratchWav(work, e.name, "fx");
        // The step keeps a reference to its entry, which is good because `effects` lives as long
        // as the program, but copies `wav`, which is gone after this turn of the loop. Each effect
        // has its own generator and track, so the order in which the steps run does not change the
        // sounds.
        jobs.push_back(soundJob(
            tree, e.name, {Step(std::function<void()>([&e, wav] { writeWav(wav, e.make()); }))},
            wav, effectLoudness, e.shape));
    }
    return jobs;
}

} // namespace assetgen
