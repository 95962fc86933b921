/*
 * Computes notes and drum hits as float samples and mixes them into finished sound. The pitched
 * instruments size a buffer for the held time plus a tail, then fill it from the time t = i /
 * rate. A caller adds such buffers to a Loop or a Track and takes the result with `inRoom` or
 * `faded`, which build a new Pcm and leave the mix unchanged. Adding is a plain sum with no
 * limiter, so overlapping notes can go beyond 1 and the gains have to allow for it.
 */
#include "synth.hpp"

#include "filters.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace assetgen::synth {

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

// Cuts off any part of a sample and turns a negative time into 0, so the conversion to an unsigned
// count never sees a negative value.
std::size_t count(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, seconds) * rate);
}

// A gentle attack, the held part, and an exponential release of `release` seconds.
double envelope(double t, double attack, double held, double release) {
    // With an attack of 0 this test fails from the first sample, so the division is not reached.
    if (t < attack) {
        return t / attack;
    }
    if (t < held) {
        return 1.0;
    }
    // The time constant is a fifth of `release`, so after the full release the level is e^-5,
    // under 1 percent.
    return std::exp(-(t - held) / (release / 5));
}

} // namespace

// Note 69 is 440 Hz and twelve notes double the pitch, so 81 gives 880.
double hzOfMidi(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The length of the delay line sets the pitch: 440 Hz gives 44100 / 440, cut to 100 samples. The
// line is filled with one random value per sample, so the pitch decides how many values are taken
// from `rng`, and reordering notes changes the later ones that share it.
Samples pluck(double hz, double seconds, Rng& rng) {
    // A string: a burst of noise circulating in a delay line, softened on every pass.
    const auto period = std::max<std::size_t>(2, static_cast<std::size_t>(rate / hz));
    std::vector<double> line(period);
    for (double& v : line) {
        v = rng.range(-1, 1);
    }
    Samples out(count(seconds + 0.4));
    const double held = seconds;
    std::size_t at = 0;
    double last = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double v = line[at];
        const double next = line[(at + 1) % period];
        // `next` still holds the previous pass here. Averaging neighbours wears away high tones
        // first, and 0.996 makes the whole ring die out.
        line[at] = 0.996 * 0.5 * (v + next);
        at = (at + 1) % period;
        // This smoothing is applied to the output only and is not fed back, so it dulls the pluck
        // without shortening the ring.
        last = 0.7 * last + 0.3 * v;
        const double t = double(i) / rate;
        out[i] = static_cast<float>(last * envelope(t, 0.003, held, 0.35));
    }
    return out;
}

// The partials at 2.76 and 5.4 times the pitch are not whole multiples, which gives the metallic
// ring, and the higher they are the faster they fade. `seconds` sets only the length of the
// buffer, not the decay.
Samples bell(double hz, double seconds) {
    Samples out(count(seconds + 0.8));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const double a = std::min(1.0, t / 0.002);
        const double v = std::sin(twoPi * hz * t) * std::exp(-t * 3.0) +
                         0.35 * std::sin(twoPi * hz * 2.76 * t) * std::exp(-t * 7.0) +
                         0.12 * std::sin(twoPi * hz * 5.4 * t) * std::exp(-t * 14.0);
        out[i] = static_cast<float>(0.6 * a * v);
    }
    return out;
}

Samples bass(double hz, double seconds) {
    Samples out(count(seconds + 0.1));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        double v = 0;
        for (int n = 1; n <= 7; n += 2) {
            // Odd harmonics at 1/n² with signs + - + - are the start of a triangle wave.
            v += std::sin(twoPi * hz * n * t) / (n * n) * (n % 4 == 1 ? 1 : -1);
        }
        out[i] = static_cast<float>(v * envelope(t, 0.01, seconds * 0.9, 0.12) *
                                    (0.75 + 0.25 * std::exp(-t * 4)));
    }
    return out;
}

Samples pad(double hz, double seconds) {
    Samples out(count(seconds + 0.6));
    // Three voices a little apart in pitch make it shimmer.
    const std::array<double, 3> detune{0.997, 1.0, 1.004};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        double v = 0;
        for (double d : detune) {
            v += std::sin(twoPi * hz * d * t) + 0.2 * std::sin(twoPi * 2 * hz * d * t);
        }
        out[i] = static_cast<float>(v / 3 * envelope(t, 0.25, seconds, 0.6));
    }
    return out;
}

Samples kick() {
    Samples out(count(0.3));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        // The pitch falls from 135 Hz towards 45, so the phase is summed step by step. Multiplying
        // the current pitch by t would bend the sweep.
        phase += twoPi * (45 + 90 * std::exp(-t * 30)) / rate;
        out[i] = static_cast<float>(std::sin(phase) * std::exp(-t * 12) * std::min(1.0, t / 0.002));
    }
    return out;
}

Samples shaker(Rng& rng) {
    Samples out(count(0.06));
    // The filter remembers earlier samples, so one instance must see the whole sound in order.
    Biquad high = Biquad::highPass(6000, 0.7, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const double a = std::min(1.0, t / 0.004) * std::exp(-t * 60);
        out[i] = static_cast<float>(high(rng.range(-1, 1)) * a);
    }
    return out;
}

Loop::Loop(double seconds) : samples_(count(seconds)) {}

// The start is taken modulo the length, so the loop must hold at least one sample. In an 8 second
// loop a note at 9 lands at 1, and a sound longer than the loop piles onto itself.
void Loop::add(double at, const Samples& sound, double gain) {
    const std::size_t n = samples_.size();
    std::size_t i = count(at) % n;
    for (float s : sound) {
        samples_[i] += static_cast<float>(s * gain);
        i = (i + 1) % n;
    }
}

Pcm Loop::inRoom(double wet) const {
    // A few combs and all-passes (a plain Schroeder room). The loop is played through it twice
    // and the second time is kept: by then the echo of the end is heard at the start.
    const std::array<std::size_t, 4> combs{1557, 1617, 1491, 1422};
    // The delays all differ, so their echoes do not fall together and ring at one pitch.
    const std::array<std::size_t, 2> passes{225, 556};
    std::array<std::vector<double>, 4> comb;
    std::array<std::vector<double>, 2> pass;
    std::array<std::size_t, 4> ci{};
    std::array<std::size_t, 2> pi{};
    for (std::size_t c = 0; c < 4; ++c) {
        comb[c].assign(combs[c], 0);
    }
    for (std::size_t p = 0; p < 2; ++p) {
        pass[p].assign(passes[p], 0);
    }
    Pcm out;
    out.rate = rate;
    out.samples.resize(samples_.size());
    // The delay lines are set up outside this loop so they carry over, and the second round
    // overwrites the first round's output.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            const double dry = samples_[i];
            double echo = 0;
            for (std::size_t c = 0; c < 4; ++c) {
                const double y = comb[c][ci[c]];
                // Feedback must stay below 1 or the echo would grow without end.
                comb[c][ci[c]] = dry + 0.8 * y;
                ci[c] = (ci[c] + 1) % combs[c];
                echo += y;
            }
            echo *= 0.25;
            for (std::size_t p = 0; p < 2; ++p) {
                const double y = pass[p][pi[p]];
                pass[p][pi[p]] = echo + 0.5 * y;
                pi[p] = (pi[p] + 1) % passes[p];
                // With the same 0.5 here and in the line above, the stage spreads the echo in time
                // but leaves its tone balance alone.
                echo = y - 0.5 * echo;
            }
            out.samples[i] = static_cast<float>(dry + wet * echo);
        }
    }
    return out;
}

Track::Track(double seconds) : samples_(count(seconds)) {}

// A start beyond the end adds nothing, and a negative one counts as 0.
void Track::add(double at, const Samples& sound, double gain) {
    const std::size_t start = count(at);
    for (std::size_t i = 0; i < sound.size() && start + i < samples_.size(); ++i) {
        samples_[start + i] += static_cast<float>(sound[i] * gain);
    }
}

Pcm Track::faded(double seconds) const {
    Pcm out;
    out.rate = rate;
    out.samples = samples_;
    // At most half the track, so the two fades do not overlap. If this is 0 the loop is skipped,
    // and with it the division by n.
    const std::size_t n = std::min(count(seconds), out.samples.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const auto g = static_cast<float>(double(i) / n);
        out.samples[i] *= g;
        out.samples[out.samples.size() - 1 - i] *= g;
    }
    return out;
}

} // namespace assetgen::synth
