#include "pitch_shift.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

namespace {

constexpr double minHz = 80, maxHz = 500;
constexpr double hopSeconds = 0.005, windowSeconds = 0.04;

// The analysis looks at the sound at a quarter of its rate, plenty for a voice's pitch.
constexpr int decimation = 4;

// The period in samples at each analysis hop; 0 where the sound has no voice.
std::vector<double> periods(const Pcm& pcm) {
    std::vector<float> x(pcm.samples.size() / decimation);
    for (size_t i = 0; i < x.size(); ++i) {
        float sum = 0;
        for (int k = 0; k < decimation; ++k)
            sum += pcm.samples[i * decimation + size_t(k)];
        x[i] = sum / decimation;
    }
    const double rate = double(pcm.rate) / decimation;
    const int hop = int(rate * hopSeconds), win = int(rate * windowSeconds);
    const int minLag = int(rate / maxHz), maxLag = int(rate / minHz);
    std::vector<double> out;
    for (size_t start = 0; start + size_t(win + maxLag) < x.size() || out.empty();
         start += size_t(hop)) {
        if (start + size_t(win + maxLag) >= x.size()) {
            out.push_back(0);
            break;
        }
        double energy = 0;
        for (int i = 0; i < win; ++i)
            energy += double(x[start + size_t(i)]) * x[start + size_t(i)];
        double best = 0;
        int bestLag = 0;
        if (energy / win > 1e-5) {
            for (int lag = minLag; lag <= maxLag; ++lag) {
                double c = 0, e2 = 0;
                for (int i = 0; i < win; ++i) {
                    c += double(x[start + size_t(i)]) * x[start + size_t(i + lag)];
                    e2 += double(x[start + size_t(i + lag)]) * x[start + size_t(i + lag)];
                }
                const double r = c / std::sqrt(energy * e2 + 1e-12);
                if (r > best) {
                    best = r;
                    bestLag = lag;
                }
            }
        }
        out.push_back(best > 0.6 ? double(bestLag * decimation) : 0);
    }
    // A lone voiced or unvoiced hop is a slip of the analysis.
    std::vector<double> smooth = out;
    for (size_t i = 1; i + 1 < out.size(); ++i) {
        double w[3] = {out[i - 1], out[i], out[i + 1]};
        std::sort(w, w + 3);
        smooth[i] = w[1];
    }
    return smooth;
}

double periodAt(const std::vector<double>& p, double t, int hop) {
    const size_t i = std::min(p.size() - 1, size_t(std::max(0.0, t / hop)));
    return p[i];
}

double meanOf(const std::vector<double>& p, int rate) {
    double sum = 0;
    int n = 0;
    for (double v : p)
        if (v > 0) {
            sum += std::log(rate / v);
            ++n;
        }
    return n ? std::exp(sum / n) : 0;
}

} // namespace

double meanPitch(const Pcm& pcm) {
    return meanOf(periods(pcm), pcm.rate);
}

Pcm shiftPitch(const Pcm& in, PitchChange change) {
    if (in.samples.empty())
        return in;
    const int hop = int(in.rate * hopSeconds);
    const std::vector<double> p = periods(in);
    const double mean = meanOf(p, in.rate);
    const double shift = std::pow(2.0, change.semitones / 12);
    const auto& x = in.samples;
    const long n = long(x.size());

    // Analysis marks: one per period where there is voice, each on the period's peak so that
    // neighbouring grains line up; a fixed step where there is none.
    std::vector<long> marks;
    const long unvoicedStep = long(in.rate * 0.005);
    for (long t = 0; t < n;) {
        const double period = periodAt(p, double(t), hop);
        if (period <= 0) {
            marks.push_back(t);
            t += unvoicedStep;
            continue;
        }
        const long reach = long(period / 4);
        long best = t;
        for (long k = std::max(0L, t - reach); k < std::min(n, t + reach); ++k)
            if (std::fabs(x[size_t(k)]) > std::fabs(x[size_t(best)]))
                best = k;
        if (!marks.empty() && best <= marks.back())
            best = marks.back() + long(period / 2);
        marks.push_back(best);
        t = best + long(period);
    }

    // Synthesis: grains of two periods laid down at the new period, each taken from the
    // analysis mark nearest in time, so the length of every sound stays as it was.
    Pcm out{in.rate, std::vector<float>(x.size(), 0.0f)};
    std::vector<float> weight(x.size(), 0.0f);
    size_t m = 0;
    for (double ts = 0; ts < double(n);) {
        while (m + 1 < marks.size() &&
               std::fabs(double(marks[m + 1]) - ts) <= std::fabs(double(marks[m]) - ts))
            ++m;
        const long ta = marks[m];
        const double period = periodAt(p, double(ta), hop);
        double step = double(unvoicedStep);
        long half = unvoicedStep;
        if (period > 0) {
            const double f0 = in.rate / period;
            const double target = mean * std::pow(f0 / mean, change.range) * shift;
            step = in.rate / target;
            half = long(period);
        }
        for (long k = -half; k <= half; ++k) {
            const long from = ta + k, to = long(std::lround(ts)) + k;
            if (from < 0 || from >= n || to < 0 || to >= n)
                continue;
            const float w = float(0.5 + 0.5 * std::cos(M_PI * double(k) / double(half + 1)));
            out.samples[size_t(to)] += w * x[size_t(from)];
            weight[size_t(to)] += w;
        }
        ts += step;
    }
    for (size_t i = 0; i < out.samples.size(); ++i)
        if (weight[i] > 1.0f)
            out.samples[i] /= weight[i];
    return out;
}

} // namespace assetgen
