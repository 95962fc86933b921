#include "loudness.hpp"

#include "filters.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

constexpr double silenceLufs = -70;

// The two stages of the K-weighting (a high shelf for the head, then a high pass), made for
// any sample rate from their analogue corner frequencies.
std::vector<double> kWeightedSquares(const Pcm& pcm) {
    const double pi = std::numbers::pi;
    double k = std::tan(pi * 1681.974450955533 / pcm.rate);
    const double q1 = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q1 + k * k;
    Biquad shelf{(vh + vb * k / q1 + k * k) / a0, 2.0 * (k * k - vh) / a0,
                 (vh - vb * k / q1 + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                 (1.0 - k / q1 + k * k) / a0};
    k = std::tan(pi * 38.13547087602444 / pcm.rate);
    const double q2 = 0.5003270373238773;
    a0 = 1.0 + k / q2 + k * k;
    Biquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q2 + k * k) / a0};
    std::vector<double> squares(pcm.samples.size());
    for (std::size_t i = 0; i < squares.size(); ++i) {
        const double y = highPass(shelf(pcm.samples[i]));
        squares[i] = y * y;
    }
    return squares;
}

double lufsOf(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -1e9;
}

double dbOf(double gain) {
    return 20.0 * std::log10(std::max(gain, 1e-9));
}

// Samples 4x oversampled by a windowed sinc of 12 taps each side; index 4 * i is sample i.
std::vector<double> oversampled(const std::vector<float>& x) {
    constexpr int factor = 4, half = 12;
    std::array<std::array<double, 2 * half>, factor> taps{};
    for (int phase = 0; phase < factor; ++phase) {
        for (int t = 0; t < 2 * half; ++t) {
            const double d = (t - half + 1) - double(phase) / factor;
            const double sinc =
                d == 0 ? 1.0 : std::sin(std::numbers::pi * d) / (std::numbers::pi * d);
            const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * d / half);
            taps[phase][t] = sinc * window;
        }
    }
    const long n = static_cast<long>(x.size());
    std::vector<double> out(x.size() * factor);
    for (long i = 0; i < n; ++i) {
        for (int phase = 0; phase < factor; ++phase) {
            double sum = 0;
            for (int t = 0; t < 2 * half; ++t) {
                const long j = i + t - half + 1;
                if (j >= 0 && j < n) {
                    sum += x[j] * taps[phase][t];
                }
            }
            out[i * factor + phase] = sum;
        }
    }
    return out;
}

// The highest true peak near each sample: the sample and the three points after it.
std::vector<double> peaksPerSample(const Pcm& pcm) {
    const std::vector<double> up = oversampled(pcm.samples);
    std::vector<double> peaks(pcm.samples.size());
    for (std::size_t i = 0; i < peaks.size(); ++i) {
        for (std::size_t p = 0; p < 4; ++p) {
            peaks[i] = std::max(peaks[i], std::abs(up[4 * i + p]));
        }
    }
    return peaks;
}

// Gains that keep every true peak under `ceiling` (none when no peak is above it): each dip starts
// 2 ms ahead of its peak, eases in, and recovers over about 50 ms.
std::vector<double> limiterGains(const Pcm& pcm, double ceiling) {
    const std::vector<double> peaks = peaksPerSample(pcm);
    if (std::ranges::max(peaks) <= ceiling) {
        return {}; // nothing to limit
    }
    const std::size_t n = peaks.size();
    const auto ahead = static_cast<std::size_t>(pcm.rate * 0.002);
    std::vector<double> needed(n, 1.0);
    for (std::size_t i = 0; i < n; ++i) {
        if (peaks[i] > ceiling) {
            needed[i] = ceiling / peaks[i];
        }
    }
    // The lowest gain needed within `ahead` either side, then its average over half that width:
    // each average only takes values that are at most the gain its own sample needs.
    std::vector<double> lowest(n, 1.0);
    for (std::size_t i = 0; i < n; ++i) {
        if (needed[i] < 1.0) {
            const std::size_t from = i > ahead ? i - ahead : 0;
            for (std::size_t j = from; j < std::min(n, i + ahead + 1); ++j) {
                lowest[j] = std::min(lowest[j], needed[i]);
            }
        }
    }
    const std::size_t halfWidth = ahead / 2;
    std::vector<double> gains(n, 1.0);
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < n + halfWidth; ++i) {
        if (i < n) {
            sum += lowest[i];
            ++count;
        }
        if (i >= 2 * halfWidth + 1) {
            sum -= lowest[i - 2 * halfWidth - 1];
            --count;
        }
        if (i >= halfWidth) {
            gains[i - halfWidth] = sum / static_cast<double>(count);
        }
    }
    const double release = 1.0 - std::exp(-1.0 / (pcm.rate * 0.05));
    for (std::size_t i = 1; i < n; ++i) {
        gains[i] = std::min(gains[i], gains[i - 1] + release * (1.0 - gains[i - 1]));
    }
    return gains;
}

} // namespace

void lowPass(Pcm& pcm, double hz) {
    // Two Butterworth sections: a 24 dB per octave slope.
    for (const double q : {0.5411961, 1.3065630}) {
        Biquad section = Biquad::lowPass(hz, q, pcm.rate);
        for (float& s : pcm.samples) {
            s = static_cast<float>(section(s));
        }
    }
}

double integratedLoudness(const Pcm& pcm) {
    const std::vector<double> squares = kWeightedSquares(pcm);
    const auto block = static_cast<std::size_t>(pcm.rate * 0.4);
    const auto step = static_cast<std::size_t>(pcm.rate * 0.1);
    if (squares.empty()) {
        return silenceLufs;
    }
    std::vector<double> blocks;
    if (squares.size() < block) {
        double sum = 0;
        for (double s : squares) {
            sum += s;
        }
        blocks.push_back(sum / static_cast<double>(squares.size()));
    } else {
        for (std::size_t start = 0; start + block <= squares.size(); start += step) {
            double sum = 0;
            for (std::size_t i = start; i < start + block; ++i) {
                sum += squares[i];
            }
            blocks.push_back(sum / static_cast<double>(block));
        }
    }
    // Absolute gate at -70 LUFS, then a relative gate 10 LU under the level of what is left.
    const auto gatedMean = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double z : blocks) {
            if (lufsOf(z) > gate) {
                sum += z;
                ++count;
            }
        }
        return count > 0 ? sum / count : 0.0;
    };
    const double ungated = gatedMean(silenceLufs);
    if (ungated <= 0) {
        return silenceLufs;
    }
    return std::max(silenceLufs, lufsOf(gatedMean(lufsOf(ungated) - 10.0)));
}

double truePeakDb(const Pcm& pcm) {
    double peak = 0;
    for (double p : oversampled(pcm.samples)) {
        peak = std::max(peak, std::abs(p));
    }
    return dbOf(peak);
}

void normalise(Pcm& pcm, LoudnessTarget target, double ceilingDbtp) {
    const double ceiling = std::pow(10.0, ceilingDbtp / 20.0);
    const std::vector<float> original = pcm.samples;
    const double measured = integratedLoudness(pcm);
    // Raising silence to a level would only raise its noise: a silent sound is a fault of the
    // sound's recipe.
    if (measured <= silenceLufs + 10) {
        throw std::runtime_error("the sound is silent (" + std::to_string(measured) + " LUFS)");
    }
    double gainDb = target.lufs - measured;
    // Limiting takes a little loudness away; a few rounds of more gain win it back.
    for (int round = 0; round < 8; ++round) {
        const double gain = std::pow(10.0, gainDb / 20.0);
        for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
            pcm.samples[i] = static_cast<float>(original[i] * gain);
        }
        const std::vector<double> limits = limiterGains(pcm, ceiling);
        for (std::size_t i = 0; i < limits.size(); ++i) {
            pcm.samples[i] = static_cast<float>(pcm.samples[i] * limits[i]);
        }
        const double missing = target.lufs - integratedLoudness(pcm);
        if (std::abs(missing) < 0.1) {
            break;
        }
        gainDb += missing;
    }
}

} // namespace assetgen
